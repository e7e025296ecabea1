// The bot's rules on small hand-made states: what it touches first, that it follows the
// tutorial's arrow, that a place under the HUD is never chosen, and that it waits, and
// says so, when what it wants costs more than it has.
#include <gtest/gtest.h>

#include <string>

#include "app/sim/Bot.h"

namespace {

using Json = sim::Bot::Json;

Json WidgetAt(const std::string& path, double x, double y, double w, double h, bool visible = true,
              bool interactable = false, const char* kind = "button") {
    const auto slash = path.rfind('/');
    return {{"name", slash == std::string::npos ? path : path.substr(slash + 1)},
            {"path", path},
            {"kind", kind},
            {"visible", visible},
            {"interactable", interactable},
            {"rect", {x, y, w, h}}};
}

// After the tutorial, on stage 1: $500, one idle fisherman on the island, spot 1 with one
// free place, the four upgrade buttons along the bottom.
Json Fixture() {
    Json ui = Json::array();
    ui.push_back(WidgetAt("Hud", 0, 0, 1080, 1920, true, false, "panel"));
    ui.push_back(WidgetAt("Hud/GamePlay/TopBar", 0, 1670, 1080, 250, true, false, "panel"));
    ui.push_back(WidgetAt("Hud/Upgrades", 0, 0, 1080, 320, true, false, "panel"));
    const char* buttons[] = {"AddButton", "MergeButton", "IncomeButton", "RodButton"};
    const char* types[] = {"AddCharacter", "Merge", "Incomeup", "RodEnhance"};
    for (int i = 0; i < 4; ++i) {
        Json b = WidgetAt(std::string("Hud/Upgrades/") + buttons[i], 30 + 260 * i, 40, 240, 230,
                          true, i != 1);
        b["upgradeType"] = types[i];
        ui.push_back(b);
    }
    ui.push_back(WidgetAt("Hud/NewFish/Card/Continue", 390, 700, 300, 120, false));
    ui.push_back(WidgetAt("Hud/GameClear/Card/Next", 390, 770, 300, 120, false));
    ui.push_back(WidgetAt("Hud/Tutorial/Arrow", 0, 0, 100, 100, false, false, "panel"));
    return {{"time", 100.0},
            {"timeScale", 1.0},
            {"isOperatable", true},
            {"level", 0},
            {"money", 500},
            {"incomePerSecond", 2.0},
            {"tutorialState", 5},
            {"stage", 1},
            {"stages", Json::array()},
            {"counts", {{"humanLevel", 3}, {"incomeLevel", 0}, {"rodLevel", 0}}},
            {"prices", {{"AddCharacter", 170}, {"Incomeup", 100}, {"RodEnhance", 150}}},
            {"ui", ui},
            {"fishermen", Json::array({{{"level", 1},
                                        {"state", "Free"},
                                        {"spot", nullptr},
                                        {"place", nullptr},
                                        {"screen", {540, 600}}}})},
            {"spots",
             Json::array(
                 {{{"id", 1},
                   {"stage", 1},
                   {"locked", false},
                   {"price", nullptr},
                   {"screen", {800, 900}},
                   {"places", Json::array({{{"occupied", false}, {"screen", {780, 950}}}})}}})}};
}

Json& Widget(Json& state, const std::string& path) {
    for (Json& w : state["ui"])
        if (w["path"] == path) return w;
    throw std::runtime_error("no widget " + path);
}

TEST(Bot, AnOpenPanelIsClosedBeforeAnythingElseAndStopsTheWorldTaps) {
    Json state = Fixture();
    Widget(state, "Hud/NewFish/Card/Continue")["visible"] = true;
    Widget(state, "Hud/NewFish/Card/Continue")["interactable"] = true;
    state["timeScale"] = 0.0;
    sim::Bot bot;
    const auto decision = bot.Decide(state);
    ASSERT_TRUE(decision.action);
    EXPECT_EQ(decision.action->what, "Continue");
    EXPECT_DOUBLE_EQ(decision.action->x, 540);
    EXPECT_DOUBLE_EQ(decision.action->y, 760);
    EXPECT_FALSE(decision.worldTap);
}

TEST(Bot, AnIdleFishermanGoesToTheFreePlaceAndTheWorldTapAvoidsEveryone) {
    sim::Bot bot;
    const auto decision = bot.Decide(Fixture());
    ASSERT_TRUE(decision.action);
    EXPECT_EQ(decision.action->kind, sim::Gesture::Kind::Drag);
    EXPECT_DOUBLE_EQ(decision.action->x, 540);
    EXPECT_DOUBLE_EQ(decision.action->toX, 780);
    EXPECT_DOUBLE_EQ(decision.action->toY, 950);
    ASSERT_TRUE(decision.worldTap);
    // Off the HUD, and clear of the fisherman, the spot and its place.
    EXPECT_GT(decision.worldTap->y, 320);
    EXPECT_LT(decision.worldTap->y, 1670);
    for (auto [x, y] : {std::pair{540.0, 600.0}, {800.0, 900.0}, {780.0, 950.0}})
        EXPECT_GT(std::hypot(decision.worldTap->x - x, decision.worldTap->y - y), 150);
}

TEST(Bot, APlaceUnderTheHudIsNeverChosen) {
    Json state = Fixture();
    state["spots"][0]["places"][0]["screen"] = {780, 200};  // behind the upgrade buttons
    state["fishermen"] = Json::array();
    sim::Bot bot;
    const auto decision = bot.Decide(state);
    // No free place it can reach: it buys the income level (cheapest of its wants).
    ASSERT_TRUE(decision.action);
    EXPECT_NE(decision.action->kind, sim::Gesture::Kind::Drag);
}

TEST(Bot, TheTutorialArrowsButtonIsPressedOnceLit) {
    Json state = Fixture();
    state["tutorialState"] = 3;
    state["fishermen"] = Json::array();
    Json& arrow = Widget(state, "Hud/Tutorial/Arrow");
    arrow["visible"] = true;
    arrow["rect"] = {360, 340, 100, 100};  // over the merge button's middle, x 410
    sim::Bot bot;
    EXPECT_FALSE(bot.Decide(state).action) << "the merge button is not lit yet";
    Widget(state, "Hud/Upgrades/MergeButton")["interactable"] = true;
    const auto decision = bot.Decide(state);
    ASSERT_TRUE(decision.action);
    EXPECT_EQ(decision.action->what, "MergeButton");
}

TEST(Bot, ItWaitsForTheCheapestWantAndLooksAgainWhenItShouldBeAffordable) {
    Json state = Fixture();
    state["fishermen"] = Json::array();
    state["spots"][0]["places"][0]["occupied"] = true;
    state["money"] = 40;
    state["incomePerSecond"] = 10.0;
    for (const char* b : {"AddButton", "IncomeButton", "RodButton"})
        Widget(state, std::string("Hud/Upgrades/") + b)["interactable"] = false;
    sim::Bot bot;
    const auto decision = bot.Decide(state);
    EXPECT_FALSE(decision.action);
    EXPECT_TRUE(decision.waitingForMoney);
    // The income level, $100, is the cheapest want (it pays back within two minutes, the
    // fisherman costs $170): $60 short at $10/s is 6 s, more than it looks away.
    EXPECT_NEAR(decision.lookAgainSeconds, 3.0, 1e-9);
    state["money"] = 80;
    EXPECT_NEAR(bot.Decide(state).lookAgainSeconds, 2.0, 1e-9);
    // Covered but not lit yet (the game holds the button): it looks again at once.
    state["money"] = 150;
    EXPECT_EQ(bot.Decide(state).lookAgainSeconds, 0.0);
}

}  // namespace
