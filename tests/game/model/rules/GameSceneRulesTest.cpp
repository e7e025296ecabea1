// GameSceneRules over the rules fixture: the game scene's GameStat and its money.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/model/rules/RulesFixture.h"

namespace {

using namespace ContentRulesTesting;

// The GameStat is looked for among the behaviours of the scene's objects, so emptying the list
// leaves no field to point at: the pointer in the message is empty, hence the two colons in a row.
// Money fields may be 0 but not negative, and the message repeats the value, as -250 for the
// starting money and -1 for the income step.
INSTANTIATE_TEST_SUITE_P(
    GameSceneRules, BrokenContent,
    ::testing::Values(
        BrokenCase{"a game scene without a GameStat",
                   "scenes/GameScene.json",
                   "/objects/0/behaviours",
                   Json::array(),
                   {"content/scenes/GameScene.json:: no behaviour of the game scene holds the "
                    "GameStat (\"gameStat\")"}},
        BrokenCase{"a game that starts in debt",
                   "scenes/GameScene.json",
                   kGameStat + "/currentMoney",
                   -250,
                   {"content/scenes/GameScene.json:" + kGameStat +
                    "/currentMoney: GameStat.currentMoney -250 is negative: money and prices are 0 "
                    "or more"}},
        BrokenCase{"an income upgrade that lowers every catch",
                   "scenes/GameScene.json",
                   kGameStat + "/incomeUpInterval",
                   -1,
                   {"content/scenes/GameScene.json:" + kGameStat +
                    "/incomeUpInterval: GameStat.incomeUpInterval -1 is negative: money and "
                    "prices are 0 or more"}}));

}  // namespace
