// GameRuleSystem: the subscriptions in their fixed order, the load step and the frame.
#include "game/progression/GameRuleSystem.h"

#include <algorithm>
#include <numeric>

#include "framework/GameEvent.h"
#include "game/hud/GamePlayUI.h"
#include "game/model/GameStat.h"
#include "game/model/Level.h"
#include "game/model/ResourcesData.h"
#include "platform/content/AssetDatabase.h"
#include "platform/render/Shader.h"

// The name is looked up on the first call only; the function's static then keeps the id for later
// calls.
int GameRuleSystem::AnimationTimeParam() {
    static const int id = Shader::PropertyToID("_AnimateTime");
    return id;
}

void GameRuleSystem::SetupEvents() {
    gameEvent->onOneTouchBegin.Subscribe<&GameRuleSystem::OnOneTouchBegin>(this);
    gameEvent->onOneTouchMove.Subscribe<&GameRuleSystem::OnOneTouchMoved>(this);
    gameEvent->onOneTouchEnded.Subscribe<&GameRuleSystem::OnOneTouchEnded>(this);
    gameEvent->onCaughtFish.Subscribe<&GameRuleSystem::OnCaughtFish>(this);
    gameEvent->onUnlockObjectByMoney.Subscribe<&GameRuleSystem::OnUnlockObjectByMoney>(this);
    // CameraMovementSystem raises this when a travel flight ends, even if the stage has no
    // viewpoint to fly to; a growth flight does not raise it.
    gameEvent->onFinishedAreaMovement.Subscribe<&GameRuleSystem::OnFinishAreaMovement>(this);
    gameEvent->onAddCharacterButtonPushed.Subscribe<&GameRuleSystem::OnAddChatacterButtonPushed>(
        this);
    gameEvent->onIncomeUpButtonPushed.Subscribe<&GameRuleSystem::OnIncomeUpButtonPushed>(this);
    gameEvent->onRodEnhanceButtonPushed.Subscribe<&GameRuleSystem::OnRodEnhanceButtonPushed>(this);
    gameEvent->onStageLevelup.Subscribe<&GameRuleSystem::OnStageLevelup>(this);
    gameEvent->onFinishedTutorial.Subscribe<&GameRuleSystem::OnFinishedTutorial>(this);
}

void GameRuleSystem::OnLoaded() {
    resources = AssetDatabase::Load<ResourcesData>("ResourcesData");
    ShowMoney(gameStat->currentMoney);
    Level* level = gameStat->currentLevel;
    // Must precede the UpdateAreaMoveButton call below, which ignores a stage other than the
    // current one.
    if (level) gameStat->currentStage = level->initStage;
    if (level) {
        const std::size_t count = level->stages.size();
        for (std::size_t i = 0; i < count; ++i) {
            Stage* stage = level->stages[i];
            if (!stage) continue;
            if (gameStat->gamePlayUI) gameStat->gamePlayUI->Init(stage, *gameStat);
            // Each clear stage moves stageLevel on by one and activates the stage at that index:
            // from 0, the first clear one opens stages[1]. A stage without targets counts as
            // clear.
            CheckIsStageClear(stage);
        }
    }
    // Runs after the loop because the buttons read the isActive flags it sets.
    UpdateAreaMoveButton(gameStat->currentStage);
    if (gameStat->gamePlayUI) gameStat->gamePlayUI->ExchangeContent(gameStat->currentStage);
    AddAreaButtonListeners();
    AddNextLevelButtonListener();
    // Ten zeros match the fixed divisor in MoneyPerSecond, so 50 earned in one interval adds 5 to
    // the rate.
    getMoneyAmountOnSecond.assign(10, 0.0f);
    waitingNewFishes.reserve(GameStat::GetTypeNum<FishType>());
}

void GameRuleSystem::OnUpdate(float deltaTime) {
    // Stored first, since UpdateActiveAreaAnimation takes no time argument.
    frameTime = deltaTime;
    UpdateMoneyText(deltaTime);
    UpdateActiveAreaAnimation();
    UpdateMoneyPerSecText(deltaTime);
    UpdateBaseSpeed(deltaTime);
    IterateTapEffect(deltaTime);
}

// The boost sinks back toward the resting speed, never below it.
void GameRuleSystem::UpdateBaseSpeed(float deltaTime) {
    // With a resting speed of 1, a boost at 1.05 losing 0.1 this frame gives 0.95, which is held
    // at 1.
    gameStat->currentBaseSpeed =
        std::max(gameStat->defaultBaseSpeed,
                 gameStat->currentBaseSpeed - gameStat->speedDownInterval * deltaTime);
}

// The 0.0f start keeps the sum in float; an int 0 would truncate at every addition.
float GameRuleSystem::MoneyPerSecond() const {
    return std::accumulate(getMoneyAmountOnSecond.begin(), getMoneyAmountOnSecond.end(), 0.0f) /
           10.0f;
}
