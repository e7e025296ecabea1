// UpgradeRules over the rules fixture: an upgrade button added to the game scene whose bare
// kind number the table does not know, that contradicts its name, or whose priced kind has
// no price data on the GameStat.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/model/UpgradeKinds.h"
#include "tests/game/model/rules/RulesFixture.h"

namespace {

using namespace ContentRulesTesting;

Json Button(const char* name, int upgradeType) {
    return {
        {"name", name},
        {"behaviours", Json::array({{{"type", "UpgradeButton"}, {"upgradeType", upgradeType}}})}};
}

const std::string kButtonKind = "content/scenes/GameScene.json:/objects/1/behaviours/0/upgradeType";

INSTANTIATE_TEST_SUITE_P(
    UpgradeRules, BrokenContent,
    ::testing::Values(
        BrokenCase{
            "a button of a number that is no kind",
            "scenes/GameScene.json",
            "/objects/1",
            Button("AutoButton", 7),
            {kButtonKind + ": upgradeType 7 of button \"AutoButton\" is no upgrade kind (0 to " +
             std::to_string(UpgradeKinds::count - 1) + ")"}},
        BrokenCase{"a rod button that buys fishermen",
                   "scenes/GameScene.json",
                   "/objects/1",
                   Button("RodButton", 0),
                   {kButtonKind +
                    ": button \"RodButton\" is the RodEnhance button (3), but its upgradeType is "
                    "0 (AddCharacter)"}},
        BrokenCase{"an income button without its price",
                   "scenes/GameScene.json",
                   "/objects/1",
                   Button("IncomeButton", 1),
                   {"content/scenes/GameScene.json:" + kGameStat +
                    "/incomeUpData: GameStat.incomeUpData is not set: the Incomeup button "
                    "\"IncomeButton\" has no price and can never be bought"}}));

// The fixture's fisherman price is set, and the merge button needs none.
TEST_F(RulesFixture, UpgradeButtonsOfKnownKindsWithTheirPricesPass) {
    Patch("scenes/GameScene.json", "/objects/1", Button("AddButton", 0));
    Patch("scenes/GameScene.json", "/objects/2", Button("MergeButton", 2));
    EXPECT_EQ(Check(), std::vector<std::string>{});
}

}  // namespace
