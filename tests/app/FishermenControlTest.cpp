// The fishermen of the shipped game, end to end through the control interface: a finger
// drags them from the island to a rod place, onto water, onto a full spot and onto each
// other; the merge button's push merges a pair; a restart brings them back.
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

}  // namespace
