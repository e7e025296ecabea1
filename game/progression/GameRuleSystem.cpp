// GameRuleSystem: the subscriptions in their fixed order, the load step, the frame, and the
// handlers that hand each event to the part it concerns.
#include "game/progression/GameRuleSystem.h"

#include <cstddef>

#include "framework/GameEvent.h"
#include "game/hud/AreaMoveButton.h"
#include "game/hud/GameClearUI.h"
#include "game/hud/GamePlayUI.h"
#include "game/hud/NewFishUI.h"
#include "game/model/GameStat.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/Level.h"
#include "game/model/ResourcesData.h"
#include "game/model/UpgradeData.h"
#include "platform/content/AssetDatabase.h"
#include "platform/ui/UIButton.h"

// Events and button presses enter here and are passed to the parts, which share the game state
// through gameStat. SetupEvents binds the parts before it subscribes, OnLoaded then fills the HUD
// and picks the first stage, and OnUpdate carries on what runs over time. Where one event concerns
// several parts, as a catch does, the order of the calls in its handler is part of the rule. The
// HUD buttons are wired at load through listeners that capture this, so the system must outlive
// their use.
void GameRuleSystem::SetupEvents() {
    tapBoost.Bind(gameStat, gameEvent, gameFunction, entityManager);
    moneyKeeper.Bind(gameStat, gameEvent, gameFunction);
    stageProgress.Bind(gameStat, gameEvent);
    newFishPanel.Bind(gameStat, gameEvent);
    areaTravel.Bind(gameStat, gameEvent);

    gameEvent->onOneTouchBegin.Subscribe<&GameRuleSystem::OnOneTouchBegin>(this);
    gameEvent->onOneTouchMove.Subscribe<&GameRuleSystem::OnOneTouchMoved>(this);
    gameEvent->onOneTouchEnded.Subscribe<&GameRuleSystem::OnOneTouchEnded>(this);
    gameEvent->onCaughtFish.Subscribe<&GameRuleSystem::OnCaughtFish>(this);
    gameEvent->onUnlockObjectByMoney.Subscribe<&GameRuleSystem::OnUnlockObjectByMoney>(this);
    gameEvent->onFinishedAreaMovement.Subscribe<&GameRuleSystem::OnFinishAreaMovement>(this);
    gameEvent->onAddCharacterButtonPushed.Subscribe<&GameRuleSystem::OnAddChatacterButtonPushed>(
        this);
    gameEvent->onIncomeUpButtonPushed.Subscribe<&GameRuleSystem::OnIncomeUpButtonPushed>(this);
    gameEvent->onRodEnhanceButtonPushed.Subscribe<&GameRuleSystem::OnRodEnhanceButtonPushed>(this);
    gameEvent->onStageLevelup.Subscribe<&GameRuleSystem::OnStageLevelup>(this);
    gameEvent->onFinishedTutorial.Subscribe<&GameRuleSystem::OnFinishedTutorial>(this);
}

void GameRuleSystem::OnLoaded() {
    // The tuning asset, found once; its easing curve drives the ripples and the area rise.
    const ResourcesData* resources = AssetDatabase::Load<ResourcesData>("ResourcesData");
    tapBoost.OnLoaded(resources);
    areaTravel.OnLoaded(resources);
    moneyKeeper.ShowMoney(gameStat->currentMoney);
    Level* level = gameStat->currentLevel;
    // Must come before the button refresh and ExchangeContent below, which both take the current
    // stage. Without a level, currentStage keeps the value it had.
    if (level) gameStat->currentStage = level->initStage;
    if (level) {
        const std::size_t count = level->stages.size();
        for (std::size_t i = 0; i < count; ++i) {
            Stage* stage = level->stages[i];
            if (!stage) continue;
            if (gameStat->gamePlayUI) gameStat->gamePlayUI->Init(stage, *gameStat);
            // The clear check runs for every listed stage before the area buttons are refreshed,
            // so a neighbour it opens is already active when they are drawn.
            stageProgress.CheckIsStageClear(stage);
        }
    }
    areaTravel.UpdateAreaMoveButton(gameStat->currentStage);
    if (gameStat->gamePlayUI) gameStat->gamePlayUI->ExchangeContent(gameStat->currentStage);
    AddAreaButtonListeners();
    AddNextLevelButtonListener();
    moneyKeeper.OpenIncomeWindow();
    newFishPanel.OnLoaded();
}

void GameRuleSystem::OnUpdate(float deltaTime) {
    moneyKeeper.UpdateMoneyText(deltaTime);
    // The rise that OnStageLevelup stored moves only through this call; skipping it would leave
    // the scenery where it stands.
    areaTravel.UpdateActiveAreaAnimation(deltaTime);
    moneyKeeper.UpdateMoneyPerSecText(deltaTime);
    tapBoost.UpdateBaseSpeed(deltaTime);
    tapBoost.IterateTapEffect(deltaTime);
}

void GameRuleSystem::OnOneTouchBegin(glm::vec3 touchPos) {
    tapBoost.OnOneTouchBegin(touchPos);
}

// A moving finger changes nothing in the rules; TapBoost is told of the begin and the end alone.
void GameRuleSystem::OnOneTouchMoved(glm::vec3) {}

void GameRuleSystem::OnOneTouchEnded(glm::vec3 touchPos) {
    tapBoost.OnOneTouchEnded(touchPos);
}

void GameRuleSystem::OnCaughtFish(GetFishEffectComponent* getFishEffectComponent, Stage* stage) {
    // Without the component there is no amount and no fish kind, so the whole catch is dropped:
    // nothing is paid or counted.
    if (!getFishEffectComponent) return;
    // The payout is kept because the effect shown at the end needs the amount paid, which can
    // differ from the fish's own moneyAmount.
    const int payout = moneyKeeper.PayCatch(getFishEffectComponent->moneyAmount);
    newFishPanel.CheckIsNewFish(getFishEffectComponent);
    stageProgress.UpdateStageGetFishCount(stage, getFishEffectComponent->fishType);
    // Follows the count, so that a neighbour opened by this very catch gets its button at once.
    // For a stage that is not on screen the call does nothing.
    areaTravel.UpdateAreaMoveButton(stage);
    moneyKeeper.ShowCatchPaid(getFishEffectComponent->owner, payout);
}

void GameRuleSystem::OnUnlockObjectByMoney(int money) {
    moneyKeeper.PayUnlock(money);
}

void GameRuleSystem::OnAddChatacterButtonPushed() {
    // currentMoney of the upgrade data is its price, not the player's money. It is read while the
    // event is handled, so a subscriber that raises the price has to run after this one, or the
    // player pays the next price. The two handlers below work the same way.
    if (gameStat->addHumanData) moneyKeeper.ConsumeMoney(gameStat->addHumanData->currentMoney);
}

void GameRuleSystem::OnIncomeUpButtonPushed() {
    if (gameStat->incomeUpData) moneyKeeper.ConsumeMoney(gameStat->incomeUpData->currentMoney);
}

void GameRuleSystem::OnRodEnhanceButtonPushed() {
    if (gameStat->rodEnhanceData) moneyKeeper.ConsumeMoney(gameStat->rodEnhanceData->currentMoney);
}

void GameRuleSystem::OnFinishAreaMovement(Stage* stage) {
    areaTravel.OnFinishAreaMovement(stage);
}

void GameRuleSystem::OnStageLevelup(Stage* stage) {
    areaTravel.OnStageLevelup(stage);
}

void GameRuleSystem::OnFinishedTutorial() {
    // UpdateAreaMoveButton returns early until the tutorial state is Finish, so the state must be
    // set before this event is raised. Without this call the buttons would wait for the next catch
    // or arrival.
    areaTravel.UpdateAreaMoveButton(gameStat->currentStage);
}

void GameRuleSystem::OnCloseNewFishUI() {
    newFishPanel.OnCloseNewFishUI();
}

void GameRuleSystem::OnClickAreaMoveButton(bool isLeft) {
    areaTravel.OnClickAreaMoveButton(isLeft);
}

// One press moves on, and only once the level is cleared.
void GameRuleSystem::OnClickNextLevelButton() {
    if (stageProgress.isLevelCleared) areaTravel.MoveToNextLevel();
}

// The routine takes its time from the field that UpdateActiveAreaAnimation sets, so a caller that
// advances it itself still depends on that call for the frame time.
Routine GameRuleSystem::ActivateAreaIE(Stage* stage, float period) {
    return areaTravel.ActivateAreaIE(stage, period);
}

void GameRuleSystem::AddAreaButtonListeners() {
    if (GamePlayUI* ui = gameStat->gamePlayUI) {
        // Each side is wired on its own, so a scene with only one area button still works; true
        // stands for left.
        if (ui->leftAreaMoveButton && ui->leftAreaMoveButton->button)
            ui->leftAreaMoveButton->button->onClick.AddListener(
                [this] { OnClickAreaMoveButton(true); });
        if (ui->rightAreaMoveButton && ui->rightAreaMoveButton->button)
            ui->rightAreaMoveButton->button->onClick.AddListener(
                [this] { OnClickAreaMoveButton(false); });
    }
    // CanShow has to vouch for both the panel and its continue button, since the next line uses
    // them without a test.
    if (NewFishPanel::CanShow(gameStat->newFishUI))
        gameStat->newFishUI->continueButton->onClick.AddListener([this] { OnCloseNewFishUI(); });
}

void GameRuleSystem::AddNextLevelButtonListener() {
    GameClearUI* panel = gameStat->gameClearUI;
    if (panel && panel->nextButton)
        panel->nextButton->onClick.AddListener([this] { OnClickNextLevelButton(); });
}
