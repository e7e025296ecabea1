// Area travel without the game: the area buttons show the open neighbours of the stage on
// screen once the tutorial is over, and take the camera there up to its arrival; a stage
// that levels up raises its new scenery; the cleared level's button moves on.
#include "game/progression/AreaTravel.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/GameEvent.h"
#include "game/hud/AreaMoveButton.h"
#include "game/hud/GamePlayUI.h"
#include "game/model/GameStat.h"
#include "game/model/Level.h"
#include "game/model/Stage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {

class AreaTravelTest : public ::testing::Test {
protected:
    void SetUp() override {
        travel.Bind(&stat, &events);
        ui.leftAreaMoveButton = MakeButton("Left");
        ui.rightAreaMoveButton = MakeButton("Right");
        stat.gamePlayUI = &ui;
        for (Stage& stage : stages) level.stages.push_back(&stage);
        stages[0].rightStage = &stages[1];
        stages[1].leftStage = &stages[0];
        stages[1].rightStage = &stages[2];
        stages[0].isActive = stages[0].isVisited = true;
        stages[1].isActive = true;
        stat.currentLevel = &level;
        stat.currentStage = &stages[0];
        stat.currentTutorial = TutorialState::Finish;

        events.onStartAreaMovement.Subscribe(this, [this](Stage* s) { flights.push_back(s); });
        events.onVisitedStage.Subscribe(this, [this](Stage* s) { visits.push_back(s); });
    }

    AreaMoveButton* MakeButton(const char* name) {
        SceneObject* object = scene.CreateObject(name);
        auto* button = object->AddBehaviour<AreaMoveButton>();
        button->exclamationIcon = scene.CreateObject("Alert", &object->transform());
        return button;
    }
    bool Shown(const AreaMoveButton* button) const { return button->sceneObject()->ActiveSelf(); }

    Scene scene{"test"};
    Corvel::GameEvent events;
    GameStat stat;
    AreaTravel travel;
    GamePlayUI ui;
    Level level;
    Stage stages[3];
    std::vector<Stage*> flights;
    std::vector<Stage*> visits;
};

TEST_F(AreaTravelTest, AreaButtonsShowOpenNeighboursOfTheShownStageOnceTheTutorialIsOver) {
    for (AreaMoveButton* button : {ui.leftAreaMoveButton, ui.rightAreaMoveButton}) {
        button->sceneObject()->SetActive(false);
        button->exclamationIcon->SetActive(false);
    }
    stages[0].leftStage = &stages[1];
    stages[0].rightStage = &stages[2];
    stages[1].isActive = true;
    stages[2].isActive = false;
    stages[1].isVisited = false;
    stat.currentStage = &stages[0];

    stat.currentTutorial = TutorialState::Unlock;
    travel.UpdateAreaMoveButton(&stages[0]);
    EXPECT_FALSE(ui.leftAreaMoveButton->sceneObject()->ActiveSelf());

    stat.currentTutorial = TutorialState::Finish;
    travel.UpdateAreaMoveButton(&stages[1]);  // not the stage shown
    EXPECT_FALSE(ui.leftAreaMoveButton->sceneObject()->ActiveSelf());

    travel.UpdateAreaMoveButton(stat.currentStage);  // the tutorial's end
    EXPECT_TRUE(ui.leftAreaMoveButton->sceneObject()->ActiveSelf());
    EXPECT_TRUE(ui.leftAreaMoveButton->exclamationIcon->ActiveSelf());  // not visited yet
    EXPECT_FALSE(ui.rightAreaMoveButton->sceneObject()->ActiveSelf());  // closed

    stages[1].isVisited = true;
    travel.UpdateAreaMoveButton(&stages[0]);
    EXPECT_TRUE(ui.leftAreaMoveButton->sceneObject()->ActiveSelf());
    EXPECT_FALSE(ui.leftAreaMoveButton->exclamationIcon->ActiveSelf());
}

TEST_F(AreaTravelTest, AButtonStartsTheFlightToItsOpenNeighbourAndTheArrivalCompletesIt) {
    travel.UpdateAreaMoveButton(&stages[0]);
    ASSERT_TRUE(Shown(ui.rightAreaMoveButton));
    EXPECT_TRUE(ui.rightAreaMoveButton->exclamationIcon->ActiveSelf());

    travel.OnClickAreaMoveButton(true);  // no left neighbour
    EXPECT_TRUE(flights.empty());
    travel.OnClickAreaMoveButton(false);
    EXPECT_EQ(flights, std::vector<Stage*>{&stages[1]});
    EXPECT_TRUE(travel.isAreaMoving);
    EXPECT_FALSE(Shown(ui.leftAreaMoveButton));
    EXPECT_FALSE(Shown(ui.rightAreaMoveButton));
    travel.OnClickAreaMoveButton(false);  // while flying
    EXPECT_EQ(flights.size(), 1u);
    EXPECT_EQ(stat.currentStage, &stages[0]);  // the stage changes on arrival only

    travel.OnFinishAreaMovement(&stages[1]);
    EXPECT_EQ(stat.currentStage, &stages[1]);
    EXPECT_FALSE(travel.isAreaMoving);
    EXPECT_TRUE(stages[1].isVisited);
    EXPECT_EQ(visits, std::vector<Stage*>{&stages[1]});
    // Back to the visited Harbour: no icon; the right neighbour is closed.
    EXPECT_TRUE(Shown(ui.leftAreaMoveButton));
    EXPECT_FALSE(ui.leftAreaMoveButton->exclamationIcon->ActiveSelf());
    EXPECT_FALSE(Shown(ui.rightAreaMoveButton));
    travel.OnClickAreaMoveButton(false);  // toward a closed stage
    EXPECT_EQ(flights.size(), 1u);

    travel.OnClickAreaMoveButton(true);
    travel.OnFinishAreaMovement(&stages[0]);
    EXPECT_EQ(visits.size(), 1u);  // a second arrival is no first visit
    EXPECT_FALSE(ui.rightAreaMoveButton->exclamationIcon->ActiveSelf());
}

TEST_F(AreaTravelTest, NoTravelWhileInputIsClosed) {
    stat.isOperatable = false;
    travel.OnClickAreaMoveButton(false);
    EXPECT_TRUE(flights.empty());
    EXPECT_FALSE(travel.isAreaMoving);
}

// Broken content in play (the content check refuses it at start): a neighbour that is no
// stage of the level shows no button and is never travelled to, even when open.
TEST_F(AreaTravelTest, ANeighbourOutsideTheLevelIsNoNeighbour) {
    Stage stray;
    stray.isActive = true;
    stages[1].leftStage = &stray;
    stat.currentStage = &stages[1];
    travel.UpdateAreaMoveButton(&stages[1]);
    EXPECT_FALSE(Shown(ui.leftAreaMoveButton));
    EXPECT_FALSE(Shown(ui.rightAreaMoveButton));  // the third stage is closed
    travel.OnClickAreaMoveButton(true);
    EXPECT_TRUE(flights.empty());
    EXPECT_FALSE(travel.isAreaMoving);
}

// Without the tuning asset the rise is linear: a quarter of the way each quarter second,
// exactly at height 0 at the end, and frozen while the time stands still.
TEST_F(AreaTravelTest, ALevelledUpStageRaisesItsNewSceneryToHeightZero) {
    SceneObject* low = scene.CreateObject("Level1");
    low->transform().localPosition = {3.0f, -100.0f, 7.0f};
    stages[1].areaLevelInfos.resize(2);
    stages[1].areaLevelInfos[1].areaRootTransform = &low->transform();
    stages[1].currentLevel = 1;

    travel.OnStageLevelup(&stages[1]);
    std::vector<float> heights;
    for (float dt : {0.25f, 0.25f, 0.0f, 0.25f, 0.25f, 0.25f}) {
        travel.UpdateActiveAreaAnimation(dt);
        heights.push_back(low->transform().Position().y);
    }
    EXPECT_EQ(heights, (std::vector<float>{-100.0f, -75.0f, -50.0f, -50.0f, -25.0f, 0.0f}));
    EXPECT_FALSE(travel.activeNewAreaAnimation.IsValid());
    EXPECT_EQ(low->transform().Position(), glm::vec3(3.0f, 0.0f, 7.0f));

    travel.OnStageLevelup(&stages[2]);  // no scenery to raise: nothing moves, nothing runs on
    travel.UpdateActiveAreaAnimation(0.25f);
    EXPECT_FALSE(travel.activeNewAreaAnimation.IsValid());
}

}  // namespace
