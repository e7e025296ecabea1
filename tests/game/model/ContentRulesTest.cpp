// The content check as a whole over the rules fixture: the valid folder checks clean, the
// loader's own problems reach the report, missing files are named, and the problems come in
// the order of the areas. The case runner for every area's table of broken values is here.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/model/GameLayers.h"
#include "platform/scene/Layers.h"
#include "tests/game/model/rules/RulesFixture.h"

namespace {

using namespace ContentRulesTesting;

class ContentRulesTest : public RulesFixture {};

TEST_F(ContentRulesTest, TheValidFixtureChecksClean) {
    EXPECT_EQ(Check(), std::vector<std::string>{});
    EXPECT_GE(Layers::NameToLayer(GameLayers::fishingSpot), Layers::FirstUserLayer);
}

TEST_P(BrokenContent, NamesTheFileThePointerAndTheFault) {
    const BrokenCase& c = GetParam();
    Patch(c.file, c.pointer, c.value);
    std::vector<std::string> expected = c.problems;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Check(), expected) << c.what;
}

// What the loader finds reaches the same report.
INSTANTIATE_TEST_SUITE_P(
    ContentRules, BrokenContent,
    ::testing::Values(BrokenCase{
        "a field of the wrong type",
        "levels/One.json",
        "/children/0/behaviours/0/length",
        "far",
        {"content/levels/One.json:/children/0/behaviours/0/length: expected a number"}}));

TEST_F(ContentRulesTest, AMissingGameSceneAndTuningAssetAreNamed) {
    std::filesystem::remove(content / "scenes/GameScene.json");
    std::filesystem::remove(content / "ResourcesData.json");
    EXPECT_EQ(Check(), (std::vector<std::string>{
                           "content/ResourcesData.json:: no asset \"ResourcesData\"",
                           "content/scenes/GameScene.json:: the game scene is missing: the game "
                           "starts by building it"}));
}

// The check prints its problems as found, area by area in the order of the rules' list, so
// that a designer reads the same list run after run.
TEST_F(ContentRulesTest, ProblemsComeInTheOrderOfTheAreas) {
    Patch("levels/One.json", "/children/1/behaviours/0/ID", 1);
    Patch("fish/a.json", "/fishShadowPrefab", nullptr);
    Patch("scenes/GameScene.json", kGameStat + "/mergeEffectPrefab",
          {{"template", "templates/F1"}, {"behaviour", "EntityComponent"}});
    Patch("scenes/GameScene.json", kGameStat + "/currentMoney", -250);
    Patch("animators/Swing.json", "/states/0/tracks/0/path", "Body/Rod");
    Patch("ResourcesData.json", "/rodEnhanceSpeedStep", -0.5);
    Patch("fish/a.json", "/weight", 0);
    Patch("templates/F2.json", "/behaviours/0/components/0/characterType", {{"asset", "types/L1"}});
    EXPECT_EQ(
        CheckInOrder(),
        (std::vector<std::string>{
            "content/ResourcesData.json:/characterPrefabs/1: template \"templates/F2\" is of "
            "level \"types/L1\", but mergeableTypes[1] is \"types/L2\"",
            "content/fish/a.json:/weight: weight 0: a fish must weigh more than 0, its weight "
            "divides the rod's pull",
            "content/ResourcesData.json:/rodEnhanceSpeedStep: must be 0 or more: a rod upgrade "
            "must not slow the rods down",
            "content/animators/Swing.json:/states/0/tracks/0/path: track \"Body/Rod\" of state "
            "\"Idle\" names no object below the animator of template \"templates/F1\": tracks "
            "name objects below the animator's by path, as \"Child/Grandchild\"",
            "content/scenes/GameScene.json:" + kGameStat +
                "/currentMoney: GameStat.currentMoney -250 is negative: money and prices are 0 "
                "or more",
            "content/scenes/GameScene.json:" + kGameStat +
                "/mergeEffectPrefab: template \"templates/F1\" has no LifeTimeComponent: a "
                "merge's burst would never go away",
            "content/fish/a.json:/fishShadowPrefab: no shadow template: type1 would never swim "
            "in the water",
            "content/levels/One.json:/children/1/behaviours/0/ID: stage ID 1 is already used by "
            "\"S1\""}));
}

}  // namespace
