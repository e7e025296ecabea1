// MoneyKeeper: payouts, prices, the counter, the income rate and the floating money texts.
#include "game/progression/MoneyKeeper.h"

#include <algorithm>
#include <numeric>

#include "framework/Entity.h"
#include "framework/GameEvent.h"
#include "framework/GameFunction.h"
#include "game/hud/EffectSpawnUI.h"
#include "game/hud/GamePlayUI.h"
#include "game/model/GameStat.h"
#include "game/model/MoneyEffectComponent.h"
#include "game/model/MoneyMath.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"

// Moves the player's money and keeps the HUD in step with it. Each change goes through SetMoney,
// which stores the new value and raises onChangedProgress; CountupMoneyText then starts a count
// that UpdateMoneyText plays out frame by frame. PayCatch also adds to getMoneyAmountInInterval,
// which UpdateMoneyPerSecText moves into the income window once an interval. Bind must come before
// any method that reads gameStat or raises an event, since the pointers are used directly.
void MoneyKeeper::Bind(GameStat* stat, Corvel::GameEvent* events, Corvel::GameFunction* functions) {
    gameStat = stat;
    gameEvent = events;
    gameFunction = functions;
}

// Whatever the window held is dropped. UpdateMoneyPerSecText only rotates the list and never grows
// it, so until this has run the rate stays 0.
void MoneyKeeper::OpenIncomeWindow() {
    getMoneyAmountOnSecond.assign(IncomeWindow, 0.0f);
}

// With a step of 2, income level 3 and a fish worth 10, the payout is 2 * 3 + 10 = 16. A negative
// sum pays 0, so a catch never costs money.
int MoneyKeeper::CatchPayout(float incomeUpInterval, int incomeLevel, int moneyAmount) {
    const float payout =
        incomeUpInterval * static_cast<float>(incomeLevel) + static_cast<float>(moneyAmount);
    return std::max(0, MoneyMath::FromFloat(payout));
}

int MoneyKeeper::PayCatch(int moneyAmount) {
    // Read before SetMoney overwrites it, because the count-up has to start from the old value.
    const int prevMoney = gameStat->currentMoney;
    const int payout = CatchPayout(gameStat->incomeUpInterval, gameStat->incomeLevel, moneyAmount);
    getMoneyAmountInInterval = MoneyMath::Add(getMoneyAmountInInterval, payout);
    SetMoney(MoneyMath::Add(prevMoney, payout));
    CountupMoneyText(gameStat->currentMoney, prevMoney);
    return payout;
}

// Changes no money. A missing fish or transform skips only the floating text; the buzz and
// onFluctuateMoney still go out.
void MoneyKeeper::ShowCatchPaid(const Corvel::Entity* fish, int payout) {
    if (fish && fish->transform) SpawnMoneyEffect(fish->transform->Position(), payout);
    gameEvent->onVribrate.Raise(Corvel::HapticsType::Light);
    gameEvent->onFluctuateMoney.Raise();
}

void MoneyKeeper::PayUnlock(int money) {
    const int prevMoney = gameStat->currentMoney;
    SetMoney(MoneyMath::Subtract(prevMoney, money));
    // Raised after SetMoney, so a listener that reads currentMoney finds the price already taken.
    gameEvent->onFluctuateMoney.Raise();
    CountupMoneyText(gameStat->currentMoney, prevMoney);
}

void MoneyKeeper::ConsumeMoney(int usedMoney) {
    const int prevMoney = gameStat->currentMoney;
    // With 30 held and a price of 50 the money becomes 0, and the counter runs from 30 down to 0.
    SetMoney(MoneyMath::SubtractToZero(prevMoney, usedMoney));
    CountupMoneyText(gameStat->currentMoney, prevMoney);
    gameEvent->onFluctuateMoney.Raise();
}

// The value is stored before the event, so whoever handles it reads the new money. Callers start
// the count-up themselves, as they still hold the old value.
void MoneyKeeper::SetMoney(int money) {
    gameStat->currentMoney = money;
    gameEvent->onChangedProgress.Raise();
}

void MoneyKeeper::ShowMoney(int money) {
    if (gameStat->gamePlayUI && gameStat->gamePlayUI->moneyText)
        gameStat->gamePlayUI->moneyText->text = gameStat->ConvertNumberTextUnit(money);
}

void MoneyKeeper::CountupMoneyText(int targetMoney, int prevMoney) {
    moneyTextAnimation = MoneyCountup{true, 0.0f, prevMoney, targetMoney};
}

// One step of the count-up: the time goes on, the counter shows the linear
// share of the change; the step after the last shows the target itself and ends.
void MoneyKeeper::UpdateMoneyText(float deltaTime) {
    MoneyCountup& countup = moneyTextAnimation;
    if (!countup.running) return;
    // Tested before the time is added, so the final value comes from the int target and not from
    // the float sum below, which cannot hold every int above 16777216 exactly.
    if (countup.elapsed >= moneyUpdatePeriod) {
        ShowMoney(countup.targetMoney);
        countup.running = false;
        return;
    }
    countup.elapsed += deltaTime;
    const float t = std::clamp(countup.elapsed / moneyUpdatePeriod, 0.0f, 1.0f);
    const float prev = static_cast<float>(countup.prevMoney);
    const float change = static_cast<float>(countup.targetMoney) - prev;
    // From 100 to 200 with 0.25 of the 0.5 seconds gone, t is 0.5 and the counter shows 150.
    ShowMoney(MoneyMath::FromFloat(prev + change * t));
}

// Once an interval: the rate of the window before the interval that just ended, then that
// interval joins the window in place of the oldest.
void MoneyKeeper::UpdateMoneyPerSecText(float deltaTime) {
    perSecCount += deltaTime;
    if (perSecCount <= IncomeInterval) return;
    // The overshoot is dropped, not carried over: a tick at 1.02 seconds starts the next interval
    // from 0, and one long frame gives a single tick.
    perSecCount = 0.0f;
    const float rate = MoneyPerSecond();
    if (!getMoneyAmountOnSecond.empty()) {
        // Rotating by one brings the oldest entry to the back, where the new one overwrites it, so
        // the length stays the same.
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
    // Cleared only after the sum has entered the window; any earlier and the interval's earnings
    // would be lost.
    getMoneyAmountInInterval = 0;
}

// Ten entries that add up to 50 give 5. The divisor is fixed, so 30 earned in a single interval
// adds 3 to the rate for as long as it stays in the window.
float MoneyKeeper::MoneyPerSecond() const {
    return std::accumulate(getMoneyAmountOnSecond.begin(), getMoneyAmountOnSecond.end(), 0.0f) /
           static_cast<float>(IncomeWindow);
}

void MoneyKeeper::SpawnMoneyEffect(glm::vec3 position, int money) {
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
            // The depth from the camera has no use on the HUD, so only the screen x and y are
            // kept.
            screen.z = 0.0f;
            root.SetPosition(screen);
        }
    }
    // Raised last, so listeners get the entity with its text, parent and position already set.
    gameEvent->onSpawnedEntity.Raise(entity);
}
