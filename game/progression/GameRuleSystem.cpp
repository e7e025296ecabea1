// GameRuleSystem: the subscriptions in their fixed order, the load step and the frame.
#include "game/progression/GameRuleSystem.h"

#include <algorithm>
#include <numeric>

#include "framework/GameEvent.h"
#include "game/model/GameStat.h"
#include "game/model/Level.h"
#include "game/model/ResourcesData.h"
#include "platform/content/AssetDatabase.h"
#include "platform/render/Shader.h"

int GameRuleSystem::AnimationTimeParam() {
    static const int id = Shader::PropertyToID("_AnimateTime");
    return id;
}

void GameRuleSystem::SetupEvents() {
    gameEvent->onOneTouchBegin.Subscribe<&GameRuleSystem::OnOneTouchBegin>(this);
    gameEvent->onOneTouchMove.Subscribe<&GameRuleSystem::OnOneTouchMoved>(this);
    gameEvent->onOneTouchEnded.Subscribe<&GameRuleSystem::OnOneTouchEnded>(this);
    gameEvent->onUnlockObjectByMoney.Subscribe<&GameRuleSystem::OnUnlockObjectByMoney>(this);
}

void GameRuleSystem::OnLoaded() {
    resources = AssetDatabase::Load<ResourcesData>("ResourcesData");
    if (gameStat->currentLevel) gameStat->currentStage = gameStat->currentLevel->initStage;
    getMoneyAmountOnSecond.assign(10, 0.0f);
}

void GameRuleSystem::OnUpdate(float deltaTime) {
    UpdateBaseSpeed(deltaTime);
    IterateTapEffect(deltaTime);
}

// The boost sinks back toward the resting speed, never below it.
void GameRuleSystem::UpdateBaseSpeed(float deltaTime) {
    gameStat->currentBaseSpeed =
        std::max(gameStat->defaultBaseSpeed,
                 gameStat->currentBaseSpeed - gameStat->speedDownInterval * deltaTime);
}

float GameRuleSystem::MoneyPerSecond() const {
    return std::accumulate(getMoneyAmountOnSecond.begin(), getMoneyAmountOnSecond.end(), 0.0f) /
           10.0f;
}
