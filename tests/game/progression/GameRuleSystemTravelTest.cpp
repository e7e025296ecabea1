// The travel half of the game rules without the game: the new-fish panel (shown once per
// kind, stopping the time until it is closed, one kind after another when several arrive
// together, never shown when it could not be closed) and travel by the area buttons up to
// the camera's arrival.
#include <gtest/gtest.h>

#include <vector>

#include "framework/GameEvent.h"
#include "game/hud/AreaMoveButton.h"
#include "game/hud/GameClearUI.h"
#include "game/hud/GamePlayUI.h"
#include "game/hud/NewFishUI.h"
#include "game/model/FishData.h"
#include "game/model/GameStat.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/Level.h"
#include "game/model/Stage.h"
#include "game/progression/GameRuleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

namespace {

class TravelRules : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        rules.gameEvent = &events;
        rules.gameStat = &stat;
        stat.getFishStatus.assign(GameStat::GetTypeNum<FishType>(), false);
        for (int i = 0; i < 3; ++i) {
            fishData[i].fishIcon = &icons[i];
            stat.fishDatas.push_back({GameStat::NoToType<FishType>(i), &fishData[i]});
        }

        SceneObject* panelObject = scene.CreateObject("NewFish");
        panel = panelObject->AddBehaviour<NewFishUI>();
        panel->continueButton =
            scene.CreateObject("Continue", &panelObject->transform())->AddBehaviour<UIButton>();
        panel->fishImage =
            scene.CreateObject("Fish", &panelObject->transform())->AddBehaviour<UIImage>();
        panelObject->SetActive(false);
        stat.newFishUI = panel;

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

        events.onGetNewFish.Subscribe(this, [this](FishType type) { savedKinds.push_back(type); });
        events.onStartAreaMovement.Subscribe(this, [this](Stage* s) { flights.push_back(s); });
        events.onVisitedStage.Subscribe(this, [this](Stage* s) { visits.push_back(s); });
    }
    void TearDown() override { Time::Reset(); }

    AreaMoveButton* MakeButton(const char* name) {
        SceneObject* object = scene.CreateObject(name);
        auto* button = object->AddBehaviour<AreaMoveButton>();
        button->exclamationIcon = scene.CreateObject("Alert", &object->transform());
        return button;
    }
    void Catch(FishType type) {
        GetFishEffectComponent fish;
        fish.fishType = type;
        rules.CheckIsNewFish(&fish);
    }
    bool PanelShown() const { return panel->sceneObject()->ActiveSelf(); }
    bool Shown(const AreaMoveButton* button) const { return button->sceneObject()->ActiveSelf(); }

    Scene scene{"test"};
    Corvel::GameEvent events;
    GameStat stat;
    GameRuleSystem rules;
    FishData fishData[3];
    Sprite icons[3];
    NewFishUI* panel = nullptr;
    GamePlayUI ui;
    Level level;
    Stage stages[3];
    std::vector<FishType> savedKinds;
    std::vector<Stage*> flights;
    std::vector<Stage*> visits;
};

TEST_F(TravelRules, TheFirstCatchOfAKindShowsItAndStopsTheTimeUntilThePanelCloses) {
    Catch(FishType::type2);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(panel->fishImage->sprite, &icons[1]);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(stat.getFishStatus[1]);
    EXPECT_EQ(savedKinds, std::vector<FishType>{FishType::type2});

    Time::BeginFrame(1.0f / 60.0f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);

    rules.OnCloseNewFishUI();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Time::timeScale, 1.0f);

    // Seen once, never again; a kind the table does not know shows nothing.
    Catch(FishType::type2);
    Catch(GameStat::NoFishType);
    Catch(static_cast<FishType>(GameStat::GetTypeNum<FishType>()));
    rules.CheckIsNewFish(nullptr);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(savedKinds.size(), 1u);
}

TEST_F(TravelRules, NewKindsLandingTogetherAreShownOneAfterAnother) {
    Catch(FishType::type1);
    Catch(FishType::type3);
    Catch(FishType::type1);  // already seen: not queued twice
    EXPECT_EQ(savedKinds, (std::vector<FishType>{FishType::type1, FishType::type3}));
    EXPECT_EQ(panel->fishImage->sprite, &icons[0]);

    rules.OnCloseNewFishUI();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(panel->fishImage->sprite, &icons[2]);
    EXPECT_EQ(Time::timeScale, 0.0f);

    rules.OnCloseNewFishUI();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(TravelRules, APanelThatCouldNotBeClosedNeverStopsTheTime) {
    struct Case {
        const char* what;
        bool noPanel;
    };
    for (const Case c : {Case{"no panel", true}, Case{"a panel without its button", false}}) {
        stat.getFishStatus.assign(GameStat::GetTypeNum<FishType>(), false);
        savedKinds.clear();
        if (c.noPanel)
            stat.newFishUI = nullptr;
        else
            panel->continueButton = nullptr;
        Catch(FishType::type1);
        EXPECT_EQ(Time::timeScale, 1.0f) << c.what;
        EXPECT_FALSE(PanelShown()) << c.what;
        // Still seen and saved: the kind is not announced again.
        EXPECT_EQ(savedKinds, std::vector<FishType>{FishType::type1}) << c.what;
        stat.newFishUI = panel;
    }
}

TEST_F(TravelRules, AButtonStartsTheFlightToItsOpenNeighbourAndTheArrivalCompletesIt) {
    rules.UpdateAreaMoveButton(&stages[0]);
    ASSERT_TRUE(Shown(ui.rightAreaMoveButton));
    EXPECT_TRUE(ui.rightAreaMoveButton->exclamationIcon->ActiveSelf());

    rules.OnClickAreaMoveButton(true);  // no left neighbour
    EXPECT_TRUE(flights.empty());
    rules.OnClickAreaMoveButton(false);
    EXPECT_EQ(flights, std::vector<Stage*>{&stages[1]});
    EXPECT_TRUE(rules.isAreaMoving);
    EXPECT_FALSE(Shown(ui.leftAreaMoveButton));
    EXPECT_FALSE(Shown(ui.rightAreaMoveButton));
    rules.OnClickAreaMoveButton(false);  // while flying
    EXPECT_EQ(flights.size(), 1u);
    EXPECT_EQ(stat.currentStage, &stages[0]);  // the stage changes on arrival only

    rules.OnFinishAreaMovement(&stages[1]);
    EXPECT_EQ(stat.currentStage, &stages[1]);
    EXPECT_FALSE(rules.isAreaMoving);
    EXPECT_TRUE(stages[1].isVisited);
    EXPECT_EQ(visits, std::vector<Stage*>{&stages[1]});
    // Back to the visited Harbour: no icon; the right neighbour is closed.
    EXPECT_TRUE(Shown(ui.leftAreaMoveButton));
    EXPECT_FALSE(ui.leftAreaMoveButton->exclamationIcon->ActiveSelf());
    EXPECT_FALSE(Shown(ui.rightAreaMoveButton));
    rules.OnClickAreaMoveButton(false);  // toward a closed stage
    EXPECT_EQ(flights.size(), 1u);

    rules.OnClickAreaMoveButton(true);
    rules.OnFinishAreaMovement(&stages[0]);
    EXPECT_EQ(visits.size(), 1u);  // a second arrival is no first visit
    EXPECT_FALSE(ui.rightAreaMoveButton->exclamationIcon->ActiveSelf());
}

TEST_F(TravelRules, NoTravelWhileInputIsClosed) {
    stat.isOperatable = false;
    rules.OnClickAreaMoveButton(false);
    EXPECT_TRUE(flights.empty());
    EXPECT_FALSE(rules.isAreaMoving);
}

// Broken content in play (the content check refuses it at start): a neighbour that is no
// stage of the level shows no button and is never travelled to, even when open.
TEST_F(TravelRules, ANeighbourOutsideTheLevelIsNoNeighbour) {
    Stage stray;
    stray.isActive = true;
    stages[1].leftStage = &stray;
    stat.currentStage = &stages[1];
    rules.UpdateAreaMoveButton(&stages[1]);
    EXPECT_FALSE(Shown(ui.leftAreaMoveButton));
    EXPECT_FALSE(Shown(ui.rightAreaMoveButton));  // the third stage is closed
    rules.OnClickAreaMoveButton(true);
    EXPECT_TRUE(flights.empty());
    EXPECT_FALSE(rules.isAreaMoving);
}

}  // namespace
