// FishKindRules over the rules fixture: the GameStat's fish kinds and their FishData
// templates.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/model/rules/RulesFixture.h"

namespace {

using namespace ContentRulesTesting;

// Adds nothing to the fixture: it gives the TEST_F below its own suite name, because googletest
// wants all tests of one suite to share one fixture class.
class FishKindRulesTest : public RulesFixture {};

// Stored kinds count from 0 while messages count from 1, so fishType 0 reads as type1. Some edits
// break two rules at once: relabelling entry 1 as kind 0 makes a duplicate and also leaves type2,
// which a spot in One.json still asks for, without data. Clearing the data of entry 0 likewise
// hits the tutorial's first catch and the spot that stocks type1. Shadow faults are reported at
// the fish asset, even when the shadow template was edited.
INSTANTIATE_TEST_SUITE_P(
    FishKindRules, BrokenContent,
    ::testing::Values(
        BrokenCase{"a fish listed under another kind than its caught fish counts",
                   "templates/FishB.json",
                   "/behaviours/0/components/0/fishType",
                   0,
                   {"content/scenes/GameScene.json:" + kGameStat +
                    "/fishDatas/1/fishType: \"fish/b\" is listed as type2, but its caught fish "
                    "\"templates/FishB\" counts as type1"}},
        BrokenCase{"a fish kind listed twice",
                   "scenes/GameScene.json",
                   kGameStat + "/fishDatas/1/fishType",
                   0,
                   {"content/scenes/GameScene.json:" + kGameStat +
                        "/fishDatas/1/fishType: fish kind type1 is listed twice: only its first "
                        "FishData is used",
                    "content/levels/One.json:/children/1/behaviours/0/stageFishDatas/0/fishType: "
                    "fish kind type2 has no FishData in the GameStat.fishDatas of "
                    "content/scenes/GameScene.json"}},
        BrokenCase{
            "the tutorial's first fish without data",
            "scenes/GameScene.json",
            kGameStat + "/fishDatas/0/fishData",
            nullptr,
            {"content/scenes/GameScene.json:" + kGameStat +
                 "/fishDatas/0/fishData: the first entry has no FishData: the tutorial's first "
                 "catch is its fish",
             "content/levels/One.json:/children/0/behaviours/0/stageFishDatas/0/fishType: "
             "fish kind type1 has no FishData in the GameStat.fishDatas of "
             "content/scenes/GameScene.json"}},
        BrokenCase{"a fish without a shadow",
                   "fish/a.json",
                   "/fishShadowPrefab",
                   nullptr,
                   {"content/fish/a.json:/fishShadowPrefab: no shadow template: type1 would never "
                    "swim in the water"}},
        BrokenCase{"a shadow template without its component",
                   "templates/ShadowA.json",
                   "/behaviours/0/components/0",
                   kRemove,
                   {"content/fish/a.json:/fishShadowPrefab: template \"templates/ShadowA\" has no "
                    "FishShadowComponent"}}));

// Where fish are drawn a kind without data is skipped, so listing one is no fault.
TEST_F(FishKindRulesTest, AFishKindWithoutDataIsAllowed) {
    Json scene = Read("scenes/GameScene.json");
    // Kinds 6 and 5 are free in the fixture, whose two entries hold 0 and 1, so neither the
    // duplicate rule nor a spot's stock is touched.
    scene[Json::json_pointer(kGameStat + "/fishDatas")].push_back({{"fishType", 6}});
    // A null fishData must count the same as the missing key above.
    scene[Json::json_pointer(kGameStat + "/fishDatas")].push_back(
        {{"fishType", 5}, {"fishData", nullptr}});
    // Check takes no argument, so the edited scene has to be written back before it can be seen.
    Write("scenes/GameScene.json", scene);
    EXPECT_EQ(Check(), std::vector<std::string>{});
}

}  // namespace
