// The fishermen of the shipped game, end to end through the control interface: a finger
// drags them from the island to a rod place, onto water, onto a full spot, onto a spot of a
// stage not open yet and onto each other, while another finger presses the HUD; the merge
// button's push merges a pair; a restart brings them back.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/GameEvent.h"
#include "tests/app/ControlFixture.h"

namespace {

class FishermenControl : public ControlFixture {
protected:
    // A finished tutorial's record with these ladder levels (0 the first) on the island.
    static std::string RecordWith(const std::vector<int>& levels) {
        Json record = Json::parse(FinishedTutorialRecord());
        record["existCharacterInfos"] = Json::array();
        for (int level : levels)
            record["existCharacterInfos"].push_back({{"level", level}, {"targetSpotID", -1}});
        return record.dump();
    }

    static std::pair<double, double> Screen(const Json& thing) {
        return {thing["screen"][0].get<double>(), thing["screen"][1].get<double>()};
    }
    Json Fisherman(int index) { return State()["fishermen"][static_cast<std::size_t>(index)]; }

    // Down on the fisherman, across to the target, a few frames of following, up.
    void Drag(int fisherman, std::pair<double, double> to) {
        const auto [x, y] = Screen(Fisherman(fisherman));
        Touch("began", x, y);
        Step(1);
        Touch("moved", to.first, to.second);
        Step(10);
        Touch("ended", to.first, to.second);
        Step(1);
    }
    std::pair<double, double> Place(int spot, int place) {
        const Json state = State();
        return Screen(Spot(state, spot)["places"][static_cast<std::size_t>(place)]);
    }
    // The rod cycle's side of a place (taking it, the fisherman's spot) is another system's;
    // where it is not in this build, only this system's side can be checked.
    bool RodCycleInBuild() { return !Events().onStartFishing.IsEmpty(); }
};

TEST_F(FishermenControl, ADragOntoAFreeRodPlaceMakesHimGoThereAndFish) {
    Start(RecordWith({0}));
    const Json before = Fisherman(0);
    ASSERT_EQ(before["state"], "Free");
    Drag(0, Screen(Spot(State(), 1)));
    EXPECT_EQ(Fisherman(0)["state"], "Effect");  // walking
    Step(30);
    const Json after = Fisherman(0);
    EXPECT_EQ(after["state"], "Work");
    EXPECT_TRUE(Spot(State(), 1)["places"][0]["occupied"]);
    const auto place = Place(1, 0);
    EXPECT_NEAR(after["screen"][0].get<double>(), place.first, 60.0);
    EXPECT_NEAR(after["screen"][1].get<double>(), place.second, 120.0);
    if (RodCycleInBuild()) {
        EXPECT_EQ(after["spot"], 1);
        EXPECT_EQ(after["place"], 0);
    }
}

TEST_F(FishermenControl, RefusedDropsSendHimBackWhereHeWas) {
    // Two level-2 fishermen fill spot 1; the level-1 one finds no partner there.
    Start(RecordWith({1, 1, 0}));
    Drag(0, Screen(Spot(State(), 1)));
    Step(30);
    Drag(1, Screen(Spot(State(), 1)));
    Step(30);
    ASSERT_TRUE(Spot(State(), 1)["places"][1]["occupied"]);
    struct Case {
        const char* where;
        std::pair<double, double> to;
    };
    const std::vector<Case> cases{
        {"open water", {540, 1300}},
        {"a full spot", Screen(Spot(State(), 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const Json before = Fisherman(2);
        Drag(2, c.to);
        Step(40);
        const Json after = Fisherman(2);
        EXPECT_EQ(after["level"], 1);
        EXPECT_EQ(after["state"], "Free");
        EXPECT_EQ(after["spot"], nullptr);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(after["world"][i].get<double>(), before["world"][i].get<double>(), 0.05);
    }
}

TEST_F(FishermenControl, TwoOfALevelDroppedOntoEachOtherBecomeOneOfTheNext) {
    struct Case {
        int level;
        std::vector<int> after;  // levels left, 1 the first rung
    };
    for (const Case& c : {Case{0, {2}}, Case{3, {5}}, Case{7, {8, 8}}}) {
        SCOPED_TRACE(c.level);
        Start(RecordWith({c.level, c.level}));
        Drag(0, Screen(Fisherman(1)));
        Step(40);
        const Json fishermen = State()["fishermen"];
        ASSERT_EQ(fishermen.size(), c.after.size());
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            EXPECT_EQ(fishermen[i]["level"], c.after[i]);
            EXPECT_EQ(fishermen[i]["state"], "Free");
        }
    }
}

// The press itself belongs to the upgrade buttons; this is what their push does.
TEST_F(FishermenControl, TheMergeButtonsPushMergesAPairButNeverTheTopLevel) {
    struct Case {
        std::vector<int> levels;
        std::vector<int> after;
    };
    for (const Case& c :
         {Case{{0, 0, 0}, {1, 2}}, Case{{7, 7}, {8, 8}}, Case{{7, 7, 2, 2}, {8, 8, 4}}}) {
        SCOPED_TRACE(c.levels.size());
        Start(RecordWith(c.levels));
        Events().onMergeCharacterButtonPushed.Raise();
        Step(30);
        const Json fishermen = State()["fishermen"];
        ASSERT_EQ(fishermen.size(), c.after.size());
        for (std::size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(fishermen[i]["level"], c.after[i]);
    }
}

TEST_F(FishermenControl, ARestartRestoresTheFishermen) {
    Start(RecordWith({0, 2, 4}));
    Drag(0, Screen(Spot(State(), 1)));
    Step(30);
    const Json before = State()["fishermen"];
    Send({{"cmd", "save"}});
    const std::string saved = prefs->GetString(Singleton::SaveDataPath);
    Start(saved);
    const Json after = State()["fishermen"];
    ASSERT_EQ(after.size(), before.size());
    std::vector<int> levelsBefore, levelsAfter;
    for (const Json& f : before) levelsBefore.push_back(f["level"]);
    for (const Json& f : after) levelsAfter.push_back(f["level"]);
    std::sort(levelsBefore.begin(), levelsBefore.end());
    std::sort(levelsAfter.begin(), levelsAfter.end());
    EXPECT_EQ(levelsAfter, levelsBefore);
    if (RodCycleInBuild()) {
        for (const Json& f : after)
            if (f["level"] == 1) {
                EXPECT_EQ(f["state"], "Work");
                EXPECT_EQ(f["spot"], 1);
                EXPECT_EQ(f["place"], 0);
            }
    }
}

// Finger 1 taps a HUD button while finger 0 drags: the lift of finger 0 still drops him.
TEST_F(FishermenControl, AFingerOnTheHudLeavesTheDragOfAnotherFingerAlone) {
    struct Case {
        const char* what;
        bool liftsFirst;  // finger 1 lifts before finger 0 does
    };
    for (const Case& c : {Case{"a tap of the second finger", true},
                          Case{"the second finger still on the button", false}}) {
        SCOPED_TRACE(c.what);
        Start(RecordWith({0}));
        const Json state = State();
        const auto [x, y] = Screen(state["fishermen"][0]);
        const auto [bx, by] = Centre(state, "Hud/Upgrades/IncomeButton");
        const auto to = Screen(Spot(state, 1));
        Touch("began", x, y, 0);
        Step(1);
        Touch("moved", to.first, to.second, 0);
        Touch("began", bx, by, 1);
        Step(5);
        if (c.liftsFirst) {
            Touch("ended", bx, by, 1);
            Step(5);
        }
        Touch("ended", to.first, to.second, 0);
        Step(1);
        EXPECT_NE(Fisherman(0)["state"], "Hold");
        if (!c.liftsFirst) Touch("ended", bx, by, 1);
        Step(40);
        EXPECT_EQ(Fisherman(0)["state"], "Work");
        EXPECT_TRUE(Spot(State(), 1)["places"][0]["occupied"]);
    }
}

// The Harbour is shown and open; the Reef, the Kelp and the Deep are not open yet. Their
// spots take nobody, even with free places and no lock, until their stage opens.
TEST_F(FishermenControl, ASpotOfAStageNotOpenYetTakesNoFisherman) {
    Start(RecordWith({0}));
    Json state = State();
    ASSERT_EQ(state["stage"], 1);
    EXPECT_FALSE(Spot(state, 1)["closed"]);
    for (int id : {4, 7, 10, 11}) {
        SCOPED_TRACE(id);
        const Json& spot = Spot(state, id);
        EXPECT_TRUE(spot["closed"]);
        EXPECT_FALSE(spot["locked"]);
        const Json before = Fisherman(0);
        Drag(0, Screen(spot));
        Step(40);
        const Json after = Fisherman(0);
        EXPECT_EQ(after["state"], "Free");
        EXPECT_EQ(after["spot"], nullptr);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(after["world"][i].get<double>(), before["world"][i].get<double>(), 0.05);
        const Json now = State();  // outlives the loop: Spot answers a part of it
        for (const Json& place : Spot(now, id)["places"]) EXPECT_FALSE(place["occupied"]);
    }

    // A clear Harbour opens the Reef, whose spot then takes him; the Kelp stays closed.
    Json record = Json::parse(RecordWith({0}));
    SaveData save = SaveData::FromJson(record.dump()).data;
    auto* harbour = save.stageGetFishInfos.GetElement(1);
    ASSERT_NE(harbour, nullptr);
    for (StageGetFishInfo& info : harbour->value)
        for (const Json& target : state["stages"][0]["targets"])
            if (target["fishType"] == static_cast<int>(info.fishType))
                info.currentGetNumbers = target["max"];
    Start(save.ToJson());
    state = State();
    EXPECT_FALSE(Spot(state, 4)["closed"]);
    EXPECT_TRUE(Spot(state, 7)["closed"]);
    Drag(0, Screen(Spot(state, 4)));
    Step(40);
    EXPECT_EQ(Fisherman(0)["state"], "Work");
    EXPECT_TRUE(Spot(State(), 4)["places"][0]["occupied"]);
}

}  // namespace
