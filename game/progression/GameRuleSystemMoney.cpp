// GameRuleSystem, money half: every catch pays (its fish's money plus a flat amount per
// income level), purchases and unlocks take their price, the HUD counter counts up to
// each new value, the income rate is the last ten seconds' earnings over ten, and a
// floating "$ +amount" rises where a fish paid. Money is held to the int range: a payout
// that would pass the maximum stops at it, so the saved money is always a valid int.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "framework/Entity.h"
#include "framework/GameEvent.h"
#include "framework/GameFunction.h"
#include "game/hud/EffectSpawnUI.h"
#include "game/hud/GamePlayUI.h"
#include "game/model/GameStat.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/MoneyEffectComponent.h"
#include "game/model/UpgradeData.h"
#include "game/progression/GameRuleSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"

namespace {

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// Truncates toward zero like a plain conversion, but stops at the int range (and reads
// NaN as 0) instead of being undefined there.
int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

int GameRuleSystem::CatchPayout(float incomeUpInterval, int incomeLevel, int moneyAmount) {
    const float payout =
        incomeUpInterval * static_cast<float>(incomeLevel) + static_cast<float>(moneyAmount);
    return std::max(0, TruncateToInt(payout));
}

int GameRuleSystem::AddSaturated(int a, int b) {
    return ClampToInt(static_cast<std::int64_t>(a) + b);
}

void GameRuleSystem::OnCaughtFish(GetFishEffectComponent* getFishEffectComponent, Stage* stage) {
    if (!getFishEffectComponent) return;
    const int prevMoney = gameStat->currentMoney;
    const int payout = CatchPayout(gameStat->incomeUpInterval, gameStat->incomeLevel,
                                   getFishEffectComponent->moneyAmount);
    getMoneyAmountInInterval = AddSaturated(getMoneyAmountInInterval, payout);
    SetMoney(AddSaturated(prevMoney, payout));
    CountupMoneyText(gameStat->currentMoney, prevMoney);

    CheckIsNewFish(getFishEffectComponent);
    UpdateStageGetFishCount(stage, getFishEffectComponent->fishType);
    UpdateAreaMoveButton(stage);

    Corvel::Entity* fish = getFishEffectComponent->owner;
    if (fish && fish->transform) SpawnMoneyEffect(fish->transform->Position(), payout);
    gameEvent->onVribrate.Raise(Corvel::HapticsType::Light);
    gameEvent->onFluctuateMoney.Raise();
}

// The lock system unlocks only what the money covers, so the payment is not held at 0.
void GameRuleSystem::OnUnlockObjectByMoney(int money) {
    const int prevMoney = gameStat->currentMoney;
    SetMoney(ClampToInt(static_cast<std::int64_t>(prevMoney) - money));
    gameEvent->onFluctuateMoney.Raise();
    CountupMoneyText(gameStat->currentMoney, prevMoney);
}

void GameRuleSystem::OnAddChatacterButtonPushed() {
    if (gameStat->addHumanData) ConsumeMoney(gameStat->addHumanData->currentMoney);
}

void GameRuleSystem::OnIncomeUpButtonPushed() {
    if (gameStat->incomeUpData) ConsumeMoney(gameStat->incomeUpData->currentMoney);
}

void GameRuleSystem::OnRodEnhanceButtonPushed() {
    if (gameStat->rodEnhanceData) ConsumeMoney(gameStat->rodEnhanceData->currentMoney);
}

void GameRuleSystem::ConsumeMoney(int usedMoney) {
    const int prevMoney = gameStat->currentMoney;
    SetMoney(
        ClampToInt(std::max<std::int64_t>(0, static_cast<std::int64_t>(prevMoney) - usedMoney)));
    CountupMoneyText(gameStat->currentMoney, prevMoney);
    gameEvent->onFluctuateMoney.Raise();
}

void GameRuleSystem::SetMoney(int money) {
    gameStat->currentMoney = money;
    gameEvent->onChangedProgress.Raise();
}

void GameRuleSystem::ShowMoney(int money) {
    if (gameStat->gamePlayUI && gameStat->gamePlayUI->moneyText)
        gameStat->gamePlayUI->moneyText->text = gameStat->ConvertNumberTextUnit(money);
}

void GameRuleSystem::CountupMoneyText(int targetMoney, int prevMoney) {
    moneyTextAnimation = MoneyCountup{true, 0.0f, prevMoney, targetMoney};
}

// One step of the count-up: the time goes on, the counter shows the linear
// share of the change; the step after the last shows the target itself and ends.
void GameRuleSystem::UpdateMoneyText(float deltaTime) {
    MoneyCountup& countup = moneyTextAnimation;
    if (!countup.running) return;
    if (countup.elapsed >= moneyUpdatePeriod) {
        ShowMoney(countup.targetMoney);
        countup.running = false;
        return;
    }
    countup.elapsed += deltaTime;
    const float t = std::clamp(countup.elapsed / moneyUpdatePeriod, 0.0f, 1.0f);
    const float prev = static_cast<float>(countup.prevMoney);
    const float change = static_cast<float>(countup.targetMoney) - prev;
    ShowMoney(TruncateToInt(prev + change * t));
}

// Once a second: the rate of the ten intervals before the one that just ended, then that
// interval joins the list in place of the oldest.
void GameRuleSystem::UpdateMoneyPerSecText(float deltaTime) {
    perSecCount += deltaTime;
    if (perSecCount <= 1.0f) return;
    perSecCount = 0.0f;
    const float rate = MoneyPerSecond();
    if (!getMoneyAmountOnSecond.empty()) {
        std::rotate(getMoneyAmountOnSecond.begin(), getMoneyAmountOnSecond.begin() + 1,
                    getMoneyAmountOnSecond.end());
        getMoneyAmountOnSecond.back() =
            static_cast<float>(std::clamp(getMoneyAmountInInterval, 0, MaxMoneyInInterval));
    }
    if (gameStat->gamePlayUI && gameStat->gamePlayUI->moneyPerSecText) {
        std::string& text = gameStat->gamePlayUI->moneyPerSecText->text;
        text = DOLLAR_TEXT;
        text += gameStat->ConvertNumberTextUnit(rate);
        text += MONEY_PERSEC_TEXT;
    }
    getMoneyAmountInInterval = 0;
}

void GameRuleSystem::SpawnMoneyEffect(glm::vec3 position, int money) {
    if (!gameStat->moneyEffectPrefab) return;
    Corvel::Entity* entity = gameFunction->onSpawnEntityFromPool(gameStat->moneyEffectPrefab);
    if (!entity) return;
    auto* effect = entity->GetComponent<MoneyEffectComponent>();
    if (!effect) {
        // Not a money text after all: give it straight back.
        gameEvent->onRemovedEntity.Raise(entity);
        return;
    }
    if (effect->moneyText) {
        std::string& text = effect->moneyText->text;
        text = dollar;
        text += gameStat->ConvertNumberTextUnit(money);
    }
    if (effect->rootTransform) {
        Transform& root = effect->rootTransform->sceneObject()->transform();
        RectTransform* parent =
            gameStat->effectSpawnUI ? gameStat->effectSpawnUI->effectSpawnRootTransform : nullptr;
        if (parent) root.SetParent(&parent->sceneObject()->transform(), false);
        if (const Camera* camera = gameStat->mainCamera) {
            glm::vec3 screen = camera->WorldToScreenPoint(position);
            screen.z = 0.0f;
            root.SetPosition(screen);
        }
    }
    gameEvent->onSpawnedEntity.Raise(entity);
}
