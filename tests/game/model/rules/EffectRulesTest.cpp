// EffectRules over the rules fixture: the GameStat's tap, catch and merge effects.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/model/rules/RulesFixture.h"

namespace {

using namespace ContentRulesTesting;

// The effect templates are judged by the components they carry, and a fault is reported at the
// GameStat field that refers to the template, even when the edit was made in Ripple.json itself. A
// tap effect needs both TapEffectComponent and LifeTimeComponent, so F1, which has neither, gives
// two faults in that order. The money text is faulted only for its missing MoneyEffectComponent,
// since Ripple does carry a lifetime. A merge effect needs just the lifetime, so F1 gives one
// fault there. Every replacement names EntityComponent as its behaviour, so the components alone
// make the difference.
INSTANTIATE_TEST_SUITE_P(
    EffectRules, BrokenContent,
    ::testing::Values(
        BrokenCase{"a ripple that never ends",
                   "templates/Ripple.json",
                   "/behaviours/0/components/1",
                   kRemove,
                   {"content/scenes/GameScene.json:" + kGameStat +
                    "/tapEffectPrefab: template \"templates/Ripple\" has no LifeTimeComponent: a "
                    "tap's ripple would never go away"}},
        BrokenCase{"a fisherman for the ripple",
                   "scenes/GameScene.json",
                   kGameStat + "/tapEffectPrefab",
                   {{"template", "templates/F1"}, {"behaviour", "EntityComponent"}},
                   {"content/scenes/GameScene.json:" + kGameStat +
                        "/tapEffectPrefab: template \"templates/F1\" has no TapEffectComponent: a "
                        "tap would show no ripple",
                    "content/scenes/GameScene.json:" + kGameStat +
                        "/tapEffectPrefab: template \"templates/F1\" has no LifeTimeComponent: a "
                        "tap's ripple would never go away"}},
        BrokenCase{"a ripple for the money text",
                   "scenes/GameScene.json",
                   kGameStat + "/moneyEffectPrefab",
                   {{"template", "templates/Ripple"}, {"behaviour", "EntityComponent"}},
                   {"content/scenes/GameScene.json:" + kGameStat +
                    "/moneyEffectPrefab: template \"templates/Ripple\" has no "
                    "MoneyEffectComponent: a catch would show no money text"}},
        BrokenCase{"a merge burst that never ends",
                   "scenes/GameScene.json",
                   kGameStat + "/mergeEffectPrefab",
                   {{"template", "templates/F1"}, {"behaviour", "EntityComponent"}},
                   {"content/scenes/GameScene.json:" + kGameStat +
                    "/mergeEffectPrefab: template \"templates/F1\" has no LifeTimeComponent: a "
                    "merge's burst would never go away"}}));

}  // namespace
