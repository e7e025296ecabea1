// The rules as the hub drives them: a catch pays, saves, buzzes and announces the change
// after counting for its stage; the purchase handlers take the button's price; the cleared
// level's button moves on only once the level is cleared.
#include "game/progression/GameRuleSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/GameEvent.h"
#include "game/hud/GameClearUI.h"
#include "game/model/GameStat.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/Level.h"
#include "game/model/Stage.h"
#include "game/model/UpgradeData.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"

namespace {

// Drives the rules through the event hub: SetupEvents connects the handlers, the tests raise
// events as the game would, and the subscribers below record what comes back. A test can therefore
// check both the changed GameStat and the announcements that followed.
class GameRuleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        rules.gameEvent = &events;
        rules.gameStat = &stat;
        // Both pointers are set before this call, since the handlers it connects work on that hub
        // and that state. Without it the events raised in the tests would reach no rule.
        rules.SetupEvents();
        // Stores the money as it stands when the event fires, so a save announced before the money
        // changed would show the old amount.
        events.onChangedProgress.Subscribe(this, [this] { saved.push_back(stat.currentMoney); });
        events.onFluctuateMoney.Subscribe(this, [this] { ++fluctuations; });
        events.onVribrate.Subscribe(this,
                                    [this](Corvel::HapticsType type) { haptics.push_back(type); });
        events.onGetFishStage.Subscribe(this, [this](Stage*) { ++counted; });
    }

    // Members are destroyed in reverse order, so the hub and the state declared here outlive the
    // rules that point to them.
    Corvel::GameEvent events;
    GameStat stat;
    GameRuleSystem rules;
    std::vector<int> saved;
    int fluctuations = 0;
    int counted = 0;
    std::vector<Corvel::HapticsType> haptics;
};

// The payout is 5 + 1.0 × 2 = 7, which takes the money from 100 to 107.
TEST_F(GameRuleSystemTest, ACatchPaysSavesBuzzesAndAnnouncesTheChange) {
    stat.currentMoney = 100;
    stat.incomeUpInterval = 1.0f;
    stat.incomeLevel = 2;
    Stage stage;
    StageFishData target;
    target.fishType = FishType::type1;
    // One catch out of three leaves the target unmet, so this test stays on payment and counting.
    target.maxGetNumbers = 3;
    stage.stageFishDatas = {target};
    GetFishEffectComponent fish;
    fish.moneyAmount = 5;
    fish.fishType = FishType::type1;
    events.onCaughtFish.Raise(&fish, &stage);
    EXPECT_EQ(stat.currentMoney, 107);
    EXPECT_EQ(saved, std::vector<int>{107});
    EXPECT_EQ(fluctuations, 1);
    EXPECT_EQ(haptics, std::vector<Corvel::HapticsType>{Corvel::HapticsType::Light});
    EXPECT_EQ(rules.getMoneyAmountInInterval, 7);
    EXPECT_EQ(stage.stageFishDatas[0].currentNumbers, 1);
    EXPECT_EQ(counted, 1);

    events.onCaughtFish.Raise(nullptr, &stage);  // nothing to pay
    EXPECT_EQ(stat.currentMoney, 107);
    EXPECT_EQ(fluctuations, 1);
}

// 300 − 500 would be −200; the money stops at 0, and the purchase is still saved and announced
// once.
TEST_F(GameRuleSystemTest, APurchaseAboveTheMoneyLeavesZero) {
    UpgradeData price;
    price.currentMoney = 500;
    stat.addHumanData = &price;
    stat.currentMoney = 300;
    events.onAddCharacterButtonPushed.Raise();
    EXPECT_EQ(stat.currentMoney, 0);
    EXPECT_EQ(saved, std::vector<int>{0});
    EXPECT_EQ(fluctuations, 1);
    events.onIncomeUpButtonPushed.Raise();  // no price: nothing taken, nothing announced
    EXPECT_EQ(fluctuations, 1);
}

TEST_F(GameRuleSystemTest, TheNextLevelButtonMovesOnOnlyOnceTheLevelIsCleared) {
    Scene scene("test");
    SceneObject* panelObject = scene.CreateObject("Clear");
    GameClearUI* panel = panelObject->AddBehaviour<GameClearUI>();
    panel->nextButton =
        scene.CreateObject("Next", &panelObject->transform())->AddBehaviour<UIButton>();
    // Hidden at the start, so finding it active later shows that the clear opened it.
    panelObject->SetActive(false);
    stat.gameClearUI = panel;
    Level first, second;
    stat.levels = {&first, &second};
    Stage stage;
    StageFishData target;
    target.fishType = FishType::type2;
    // A single catch meets the only target of the level's only stage, which is enough to clear the
    // level.
    target.maxGetNumbers = 1;
    stage.stageFishDatas = {target};
    first.stages = {&stage};
    stat.currentLevel = &first;
    int moves = 0, clears = 0;
    events.onNextLevelButtonPushed.Subscribe(this, [&] { ++moves; });
    events.onGameCleared.Subscribe(this, [&] { ++clears; });

    // Pressed before the clear, the button raises no move and leaves input open.
    rules.OnClickNextLevelButton();
    EXPECT_EQ(moves, 0);
    EXPECT_TRUE(stat.isOperatable);

    GetFishEffectComponent fish;
    // The kind must match the stage's target for the catch to count towards the clear.
    fish.fishType = FishType::type2;
    events.onCaughtFish.Raise(&fish, &stage);
    EXPECT_EQ(clears, 1);
    EXPECT_TRUE(panelObject->ActiveSelf());
    // The same call now goes through: it raises the move once, hides the panel and closes input.
    rules.OnClickNextLevelButton();
    EXPECT_EQ(moves, 1);
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_FALSE(stat.isOperatable);
}

}  // namespace
