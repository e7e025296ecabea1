// The step after a level's last stage, end to end through the control interface: the catch
// that clears the last stage offers the next level; its button moves the record on (the
// old level's rows gone, the fishermen on the merge area, money and purchases kept) and
// the game reloads onto the new level, which makes its own rows. The last level offers none.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/GameEvent.h"
#include "game/model/GameStat.h"
#include "game/model/Level.h"
#include "game/model/Stage.h"
#include "tests/app/ControlFixture.h"

namespace {

constexpr int DeepRod = 10;  // the free rod spot of the tutorial level's last stage
constexpr int Deep = 4;

class NextLevelControl : public ControlFixture {
protected:
    static const Json& Widget(const Json& state, const std::string& path) {
        for (const Json& widget : state["ui"])
            if (widget["path"] == path) return widget;
        static const Json none;
        ADD_FAILURE() << "no widget " << path;
        return none;
    }
    std::string Record() const { return prefs->GetString(Singleton::SaveDataPath); }
};

// Every target of every stage met, but one catch of Deep's first kind.
SaveData AllButOneCatch() {
    SaveData save = SaveData::FromJson(ControlSession::FinishedTutorialRecord(5000)).data;
    save.stageGetFishInfos.Foreach([](auto& element) {
        for (StageGetFishInfo& info : element.value) info.currentGetNumbers = 1000;
    });
    return save;
}

TEST_F(NextLevelControl, ClearingTheLastStageOffersTheNextLevelAndKeepsTheProgress) {
    SaveData save = AllButOneCatch();
    // Targets are read from the level, so set the counts to them exactly.
    Start(save.ToJson());
    GameStat& stat = Main().gameStat;
    for (Stage* stage : stat.currentLevel->stages) {
        auto* element = save.stageGetFishInfos.GetElement(stage->ID);
        ASSERT_NE(element, nullptr);
        for (StageGetFishInfo& info : element->value)
            for (const StageFishData& fish : stage->stageFishDatas)
                if (fish.fishType == info.fishType)
                    info.currentGetNumbers = fish.maxGetNumbers - (stage->ID == Deep ? 1 : 0);
    }
    save.humanLevel = 3;
    save.incomeLevel = 2;
    save.rodLevel = 1;
    save.existCharacterInfos = {{4, DeepRod}, {4, DeepRod}, {2, -1}};
    Start(save.ToJson());
    int cleared = 0;
    Events().onGameCleared.Subscribe(this, [&] { ++cleared; });
    ASSERT_FALSE(Widget(State(), "Hud/GameClear")["visible"]);

    Json state = State();
    EXPECT_EQ(state["gameCleared"], false);
    for (int i = 0; i < 600 && !state["ui"].is_null() && cleared == 0; ++i) {
        Send({{"cmd", "step"}, {"seconds", 0.5}});
        state = State();
    }
    ASSERT_EQ(cleared, 1) << "Deep never cleared";
    EXPECT_EQ(state["gameCleared"], true);
    EXPECT_TRUE(Widget(state, "Hud/GameClear")["visible"]);
    ASSERT_TRUE(Widget(state, "Hud/GameClear/Card/Next")["interactable"]);
    // Close a new-fish panel that may cover the button.
    Step(1);
    SaveData before = SaveData::FromJson(Record()).data;

    const auto [x, y] = Centre(State(), "Hud/GameClear/Card/Next");
    Tap(x, y);
    // The record has moved on before the fade ends.
    SaveData moved = SaveData::FromJson(Record()).data;
    EXPECT_EQ(moved.level, 1);
    EXPECT_TRUE(moved.stageLevelDatas.empty());
    EXPECT_EQ(moved.fishingSpotLockData.Count(), 0);
    EXPECT_TRUE(moved.netFishingSpotDatas.empty());
    ASSERT_EQ(moved.existCharacterInfos.size(), 3u);
    for (const ExistCharacterInfo& info : moved.existCharacterInfos)
        EXPECT_EQ(info.targetSpotID, -1);

    Step(120);
    ASSERT_TRUE(Main().IsLoaded());
    state = State();
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["gameCleared"], false);
    EXPECT_FALSE(Widget(state, "Hud/GameClear")["visible"]);
    SaveData after = SaveData::FromJson(Record()).data;
    EXPECT_EQ(after.level, 1);
    EXPECT_EQ(after.money, before.money);
    EXPECT_EQ(after.humanLevel, 3);
    EXPECT_EQ(after.incomeLevel, 2);
    EXPECT_EQ(after.rodLevel, 1);
    // A kind once seen stays seen.
    before.GetFishStatus.Foreach([&](const auto& element) {
        const auto* kept = after.GetFishStatus.GetElement(element.key);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->value, element.value);
    });
    std::vector<int> levels;
    for (const ExistCharacterInfo& info : after.existCharacterInfos) levels.push_back(info.level);
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (std::vector<int>{2, 4, 4}));
    // The new level's own rows, at their first-run values; none of the old level's. They are
    // made at load and reach the store with the next save.
    SaveData& rows = Singleton::instance->saveData;
    std::vector<int> stages;
    for (const StageLevelData& row : rows.stageLevelDatas) {
        stages.push_back(row.ID);
        EXPECT_EQ(row.level, 0);
    }
    EXPECT_EQ(stages, (std::vector<int>{5, 6}));
    rows.stageGetFishInfos.Foreach([](auto& element) {
        for (const StageGetFishInfo& info : element.value) EXPECT_EQ(info.currentGetNumbers, 0);
    });
    std::vector<int> nets;
    for (const NetFishingSpotData& row : rows.netFishingSpotDatas) nets.push_back(row.ID);
    EXPECT_EQ(nets, (std::vector<int>{15, 18}));

    // A restart stays on the new level.
    Start(Record());
    EXPECT_EQ(State()["level"], 1);
    EXPECT_EQ(Main().gameStat.currentLevelIndex, 1);
}

// A record whose every stage is clear (a restart after the last catch) offers the next
// level at once; on the last level the clear leads nowhere and no panel shows.
TEST_F(NextLevelControl, AClearedLevelAtLoadOffersTheNextLevelUnlessItIsTheLast) {
    for (const int level : {0, 1}) {
        SaveData save = SaveData::FromJson(FinishedTutorialRecord(5000)).data;
        save.level = level;
        save.stageLevelDatas.clear();
        save.stageGetFishInfos.Clear();
        save.fishingSpotLockData.Clear();
        save.netFishingSpotDatas.clear();
        Start(save.ToJson());
        // The level's own rows, now made, all at their targets.
        SaveData full = Singleton::instance->saveData;
        for (Stage* stage : Main().gameStat.currentLevel->stages) {
            auto* element = full.stageGetFishInfos.GetElement(stage->ID);
            ASSERT_NE(element, nullptr) << level;
            for (StageGetFishInfo& info : element->value)
                for (const StageFishData& fish : stage->stageFishDatas)
                    if (fish.fishType == info.fishType) info.currentGetNumbers = fish.maxGetNumbers;
        }
        Start(full.ToJson());
        for (const Stage* stage : Main().gameStat.currentLevel->stages)
            EXPECT_TRUE(stage->isClear) << level;
        const Json state = State();
        // On the last level a clear is the end of the game, which a bot reads here.
        EXPECT_EQ(state["gameCleared"], true) << level;
        EXPECT_EQ(state["levelCount"], 2) << level;
        EXPECT_EQ(Widget(state, "Hud/GameClear")["visible"], level == 0) << level;
        EXPECT_EQ(Widget(state, "Hud/GameClear/Card/Next")["interactable"], level == 0) << level;
    }
}

// What the player set going just before the next level is taken ends on the new level's
// merge area, never at one of the old level's spots (which the new level has not got, so
// he was lost): a walk to a place that ends during the fade, and a drag still held, whose
// drop onto a working fisherman would have merged him into the old spot.
class NextLevelWhileMoving : public NextLevelControl {
protected:
    static Json FirstFreePlace(const Json& state) {
        for (const Json& spot : state["spots"])
            if (!spot["locked"].get<bool>() && spot["kind"] == "Rod")
                for (const Json& place : spot["places"])
                    if (!place["occupied"].get<bool>()) return place["screen"];
        ADD_FAILURE() << "no free place";
        return nullptr;
    }
    // What the clear panel's Next button raises; the panel covers the world, so a drag that
    // spans the press began before it showed.
    void TakeNextLevel() { Events().onNextLevelButtonPushed.Raise(); }
    void ExpectOnTheNewLevelsMergeArea(std::vector<int> levels) {
        Step(120);
        ASSERT_TRUE(Main().IsLoaded());
        const Json state = State();
        EXPECT_EQ(state["level"], 1);
        std::vector<int> found;
        for (const Json& fisherman : state["fishermen"]) {
            found.push_back(fisherman["level"].get<int>());
            EXPECT_EQ(fisherman["state"], "Free");
            EXPECT_TRUE(fisherman["spot"].is_null());
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, levels);
        for (const ExistCharacterInfo& info : SaveData::FromJson(Record()).data.existCharacterInfos)
            EXPECT_EQ(info.targetSpotID, -1);
    }
};

TEST_F(NextLevelWhileMoving, AWalkToAPlaceThatEndsDuringTheFadeEndsOnTheMergeArea) {
    // The walk takes longer than the fade: taken at once, he is still walking at the reload.
    for (const int framesBeforeNext : {0, 10, 20}) {
        SCOPED_TRACE(framesBeforeNext);
        SaveData save = SaveData::FromJson(FinishedTutorialRecord(5000)).data;
        save.existCharacterInfos = {{0, -1}, {0, -1}, {1, -1}};
        Start(save.ToJson());
        const Json state = State();
        const Json& from = state["fishermen"][0]["screen"];
        const Json to = FirstFreePlace(state);
        Touch("began", from[0].get<double>(), from[1].get<double>());
        Step(2);
        Touch("moved", to[0].get<double>(), to[1].get<double>());
        Step(10);
        Touch("ended", to[0].get<double>(), to[1].get<double>());
        Step(1);
        ASSERT_EQ(State()["fishermen"][0]["state"], "Effect");
        Step(framesBeforeNext);
        TakeNextLevel();
        ExpectOnTheNewLevelsMergeArea({1, 1, 2});
    }
}

TEST_F(NextLevelWhileMoving, AFishermanHeldWhenTheNextLevelIsTakenIsLetGo) {
    SaveData save = SaveData::FromJson(FinishedTutorialRecord(5000)).data;
    save.existCharacterInfos = {{0, -1}, {0, 1}};  // one idle, one at work at spot 1
    Start(save.ToJson());
    Json state = State();
    Json idle, worker;
    for (const Json& fisherman : state["fishermen"])
        (fisherman["spot"].is_null() ? idle : worker) = fisherman["screen"];
    ASSERT_FALSE(idle.is_null());
    ASSERT_FALSE(worker.is_null());
    Touch("began", idle[0].get<double>(), idle[1].get<double>());
    Step(2);
    Touch("moved", worker[0].get<double>(), worker[1].get<double>());
    Step(5);
    TakeNextLevel();
    // Dropped onto the worker during the fade: no merge into the old level's spot.
    Touch("ended", worker[0].get<double>(), worker[1].get<double>());
    Step(2);
    ExpectOnTheNewLevelsMergeArea({1, 1});
}

// While the new level fades in the fade layer covers the HUD and takes every press: the
// merge button, lit by an idle pair, must not read as pressable until a press reaches it.
TEST_F(NextLevelWhileMoving, RightAfterTheReloadTheMergeButtonReadsPressableOnlyWhenItIs) {
    for (const int framesAfterLoad : {0, 9, 18, 30}) {
        SCOPED_TRACE(framesAfterLoad);
        SaveData save = SaveData::FromJson(FinishedTutorialRecord(5000)).data;
        save.existCharacterInfos = {{0, -1}, {0, -1}, {1, -1}};
        Start(save.ToJson());
        TakeNextLevel();
        Json state = State();
        while (!state.contains("error")) {  // the old level fading out
            Step(1);
            state = State();
        }
        while (state.contains("error")) {  // the new scene booting
            Step(1);
            state = State();
        }
        Step(framesAfterLoad);
        state = State();
        ASSERT_EQ(state["level"], 1);
        const bool lit = Widget(state, "Hud/Upgrades/MergeButton")["interactable"];
        const auto [x, y] = Centre(state, "Hud/Upgrades/MergeButton");
        Tap(x, y);
        Step(60);
        const bool merged = State()["fishermen"].size() == 2;
        EXPECT_EQ(lit, merged);
    }
}

}  // namespace
