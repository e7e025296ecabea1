// A level that is no tutorial, end to end through the control interface: from a first run
// the tutorial counts as finished there (the first fisherman lands anywhere, no button is
// held, the area buttons show once the stage rules allow), the record keeps its own step,
// and a restart puts the camera on the viewpoint of the current stage's growth step.
#include <functional>
#include <string>

#include "game/model/AreaLevelInfo.h"
#include "game/model/CharacterComponent.h"
#include "game/model/GameStat.h"
#include "game/model/Level.h"
#include "game/model/Stage.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"
#include "tests/app/ControlFixture.h"

namespace {

constexpr int TutorialLevel = 0;
constexpr int Coast = 1;
// The first stage's ID on each shipped level (every level has its own IDs).
int FirstStage(int level) {
    return level == Coast ? 5 : 1;
}

class NonTutorialLevel : public ControlFixture {
protected:
    // A first run's record on that level.
    static std::string FirstRun(int level, int money) {
        SaveData save;
        save.level = level;
        save.money = money;
        return save.ToJson();
    }
    static const Json& Widget(const Json& state, const std::string& name) {
        const bool byPath = name.find('/') != std::string::npos;
        for (const Json& widget : state["ui"])
            if (widget[byPath ? "path" : "name"] == name) return widget;
        static const Json none;
        ADD_FAILURE() << "no widget " << name;
        return none;
    }
    static bool Visible(const Json& state, const std::string& name) {
        return Widget(state, name)["visible"] == true;
    }
    static bool Interactable(const Json& state, const std::string& name) {
        return Widget(state, name)["interactable"] == true;
    }
    void Press(const std::string& button) {
        const auto [x, y] = Centre(State(), Widget(State(), button)["path"]);
        Tap(x, y);
    }
    std::string Record() {
        Send({{"cmd", "save"}});
        return prefs->GetString(Singleton::SaveDataPath);
    }
    // Steps until the condition holds, closing any new-fish panel that stops the clock;
    // false when it still does not hold after `seconds` of frames.
    bool StepUntil(const std::function<bool(const Json&)>& holds, double seconds) {
        for (int frames = 0; frames < seconds * 60; frames += 30) {
            const Json state = State();
            if (holds(state)) return true;
            if (state["timeScale"] == 0.0)
                for (const Json& widget : state["ui"])
                    if (widget["name"] == "Continue" && widget["visible"] == true)
                        Press(widget["path"]);
            ControlSession::Step(30);
        }
        return holds(State());
    }
    // Buys a fisherman and, once he stands on the merge area, drags him to the place.
    void BuyAndPlace(int spot, int place) {
        ASSERT_TRUE(StepUntil([](const Json& s) { return Interactable(s, "AddButton"); }, 5));
        const std::size_t before = State()["fishermen"].size();
        Press("AddButton");
        auto standing = [&](const Json& s) {
            return s["fishermen"].size() > before && s["fishermen"][before]["state"] == "Free";
        };
        ASSERT_TRUE(StepUntil(standing, 5));
        const Json from = State()["fishermen"][before]["screen"];
        const Json to = Spot(State(), spot)["places"][static_cast<std::size_t>(place)]["screen"];
        Touch("began", from[0], from[1]);
        ControlSession::Step(1);
        Touch("moved", to[0], to[1]);
        ControlSession::Step(10);
        Touch("ended", to[0], to[1]);
        ControlSession::Step(1);
        ASSERT_TRUE(
            StepUntil([&](const Json& s) { return s["fishermen"][before]["spot"] == spot; }, 5))
            << "he never took his place at spot " << spot;
    }
    static const Json& StageOf(const Json& state, int id) {
        for (const Json& stage : state["stages"])
            if (stage["id"] == id) return stage;
        static const Json none;
        ADD_FAILURE() << "no stage " << id;
        return none;
    }
    static int Caught(const Json& stage) {
        int sum = 0;
        for (const Json& target : stage["targets"]) sum += target["current"].get<int>();
        return sum;
    }
};

// The tutorial level beside the other: only the tutorial's first fisherman lands in the
// middle with a catch half gathered, and only the tutorial holds the buttons.
TEST_F(NonTutorialLevel, AFirstRunBuysAnOrdinaryFishermanWithNoButtonHeld) {
    struct Case {
        int level;
        bool tutorial;
    };
    for (const Case c : {Case{TutorialLevel, true}, Case{Coast, false}}) {
        SCOPED_TRACE(c.level);
        Start(FirstRun(c.level, 1000));
        ControlSession::Step(1);
        const GameStat& stat = Main().gameStat;
        ASSERT_EQ(stat.currentLevel->isTutorial, c.tutorial);
        Json state = State();
        EXPECT_EQ(Interactable(state, "RodButton"), !c.tutorial);
        EXPECT_EQ(Visible(state, "Hud/Tutorial/Arrow"), c.tutorial);

        Press("AddButton");
        ASSERT_EQ(stat.characterComponents.size(), 1u);
        const CharacterComponent* first = stat.characterComponents[0];
        EXPECT_EQ(first->isInitial, c.tutorial);
        EXPECT_EQ(first->powerCount > 0.0f, c.tutorial);
        // Where he falls from, above the place he lands on.
        const Json world = State()["fishermen"][0]["world"];
        const glm::vec3 at(world[0].get<float>(), world[1].get<float>(), world[2].get<float>());
        const glm::vec3 middle = stat.GetMiddlePositionOnMergeSpot();
        const float offMiddle = glm::distance(glm::vec2(at.x, at.z), glm::vec2(middle.x, middle.z));
        if (c.tutorial) {
            EXPECT_LT(offMiddle, 1e-3f);
        } else {
            EXPECT_GT(offMiddle, 1e-3f);
        }
        ControlSession::Step(120);
        state = State();
        // The tutorial holds the add button until the first catch pays.
        EXPECT_EQ(Interactable(state, "AddButton"), !c.tutorial);
        EXPECT_EQ(Interactable(state, "RodButton"), !c.tutorial);
        // The record's step is the tutorial's own: another level leaves it where it was.
        // The state answer gives the step the rules read beside the record's.
        const int saved =
            static_cast<int>(c.tutorial ? TutorialState::PutHuman : TutorialState::AddHuman);
        EXPECT_EQ(Json::parse(Record())["tutorialState"], saved);
        EXPECT_EQ(state["savedTutorialState"], saved);
        EXPECT_EQ(state["tutorialState"],
                  c.tutorial ? saved : static_cast<int>(TutorialState::Finish));
    }
}

TEST_F(NonTutorialLevel, TheAreaButtonShowsOnceTheFirstStageIsClear) {
    Start(FirstRun(Coast, 250));
    Json state = State();
    EXPECT_FALSE(Visible(state, "RightArea"));
    EXPECT_FALSE(Visible(state, "LeftArea"));
    EXPECT_EQ(Main().gameStat.currentTutorial, TutorialState::Finish);

    SaveData save = SaveData::FromJson(Record()).data;
    ASSERT_EQ(save.tutorialState, TutorialState::AddHuman);
    auto* first = save.stageGetFishInfos.GetElement(FirstStage(Coast));
    ASSERT_NE(first, nullptr);
    for (StageGetFishInfo& info : first->value) info.currentGetNumbers = 1000;
    Start(save.ToJson());
    ControlSession::Step(1);
    state = State();
    EXPECT_TRUE(Visible(state, "RightArea"));
    EXPECT_TRUE(Visible(state, "Hud/GamePlay/RightArea/Alert"));
    EXPECT_FALSE(Visible(state, "LeftArea"));
}

// After a restart the camera looks from the viewpoint of the growth step the first stage
// stands at, on either level, and stays there.
TEST_F(NonTutorialLevel, ARestartPutsTheCameraOnTheStagesGrownViewpoint) {
    for (const int level : {TutorialLevel, Coast}) {
        SCOPED_TRACE(level);
        Start(FirstRun(level, 250));
        SaveData save = SaveData::FromJson(Record()).data;
        save.tutorialState = TutorialState::Finish;
        for (StageLevelData& row : save.stageLevelDatas)
            if (row.ID == FirstStage(level)) row.level = 1;
        Start(save.ToJson());
        const GameStat& stat = Main().gameStat;
        Stage* stage = stat.currentStage;
        ASSERT_NE(stage, nullptr);
        ASSERT_EQ(stage->ID, FirstStage(level));
        ASSERT_EQ(stage->currentLevel, 1);
        ASSERT_GE(stage->areaLevelInfos.size(), 2u);
        const Transform* view = stage->areaLevelInfos[1].cameraTransform;
        const Transform* first = stage->areaLevelInfos[0].cameraTransform;
        ASSERT_TRUE(view && first);
        ASSERT_GT(glm::distance(view->Position(), first->Position()), 0.1f);
        for (const int frames : {0, 1, 120}) {
            if (frames > 0) ControlSession::Step(frames);
            const Transform* camera = stat.mainCameraTransform;
            EXPECT_LT(glm::distance(camera->Position(), view->Position()), 1e-3f) << frames;
            EXPECT_LT(Quaternion::Angle(camera->Rotation(), view->Rotation()), 0.01f) << frames;
        }
    }
}

// The second level from a first run whose first stage lacks one catch: a fisherman at its
// free rod spot clears it, the area button shows and travels, the camera arrives on the
// second stage's viewpoint, and a fisherman placed there fishes for that stage's targets.
TEST_F(NonTutorialLevel, OnTheSecondLevelTheAreaButtonTravelsAndTheNewStageFishes) {
    constexpr int Lagoon = 5, Bay = 6, LagoonRod = 13, BayRod = 16;
    Start(FirstRun(Coast, 1000));
    SaveData save = SaveData::FromJson(Record()).data;
    const Stage* lagoon = Main().gameStat.currentStage;
    ASSERT_EQ(lagoon->ID, Lagoon);
    auto* counts = save.stageGetFishInfos.GetElement(Lagoon);
    ASSERT_NE(counts, nullptr);
    for (StageGetFishInfo& info : counts->value)
        for (const StageFishData& fish : lagoon->stageFishDatas)
            if (fish.fishType == info.fishType)
                info.currentGetNumbers = fish.maxGetNumbers - (&fish == &lagoon->stageFishDatas[0]);
    Start(save.ToJson());
    ControlSession::Step(1);
    EXPECT_FALSE(Visible(State(), "RightArea"));

    BuyAndPlace(LagoonRod, 0);
    ASSERT_TRUE(
        StepUntil([&](const Json& s) { return StageOf(s, Lagoon)["isClear"] == true; }, 300));
    Json state = State();
    ASSERT_TRUE(Visible(state, "RightArea"));
    EXPECT_TRUE(Visible(state, "Hud/GamePlay/RightArea/Alert"));  // Bay not visited yet
    EXPECT_FALSE(Visible(state, "LeftArea"));
    EXPECT_EQ(StageOf(state, Bay)["isActive"], true);

    // The catch that cleared it may be a new kind: its panel is closed first.
    ASSERT_TRUE(StepUntil([](const Json& s) { return s["timeScale"] != 0.0; }, 5));
    Press("RightArea");
    ASSERT_TRUE(StepUntil([](const Json& s) { return s["stage"] == Bay; }, 5));
    const GameStat& stat = Main().gameStat;
    const Transform* view = stat.currentStage->areaLevelInfos[0].cameraTransform;
    ASSERT_NE(view, nullptr);
    EXPECT_LT(glm::distance(stat.mainCameraTransform->Position(), view->Position()), 1e-3f);
    state = State();
    EXPECT_EQ(StageOf(state, Bay)["isVisited"], true);
    EXPECT_TRUE(Visible(state, "LeftArea"));
    EXPECT_FALSE(Visible(state, "Hud/GamePlay/LeftArea/Alert"));  // the Lagoon was visited
    EXPECT_FALSE(Visible(state, "RightArea"));                    // Bay is the last stage

    const int lagoonCaught = Caught(StageOf(state, Lagoon));
    BuyAndPlace(BayRod, 0);
    ASSERT_TRUE(StepUntil([&](const Json& s) { return Caught(StageOf(s, Bay)) >= 2; }, 120));
    state = State();
    EXPECT_EQ(Caught(StageOf(state, Lagoon)), lagoonCaught) << "a Bay catch counted for the Lagoon";

    // The record keeps the visit and the Bay's catches: a restart shows them.
    const std::string record = Record();
    Start(record);
    ControlSession::Step(1);
    state = State();
    EXPECT_EQ(StageOf(state, Bay)["isVisited"], true);
    EXPECT_GE(Caught(StageOf(state, Bay)), 2);
    EXPECT_TRUE(Visible(state, "RightArea"));
}

}  // namespace
