// UpgradeSystem: presses, holds, the price rule and the buttons' states.
#include "game/progression/UpgradeSystem.h"

#include <algorithm>

#include "framework/GameEvent.h"
#include "game/hud/UpgradeButton.h"
#include "game/hud/UpgradeUI.h"
#include "game/model/CharacterComponent.h"
#include "game/model/GameStat.h"
#include "game/model/MergeableType.h"
#include "game/model/MoneyMath.h"
#include "game/model/ResourcesData.h"
#include "game/model/UpgradeData.h"
#include "game/model/UpgradeKinds.h"
#include "platform/content/AssetDatabase.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"

namespace {

// Buttons() returns a reference, so the empty list must outlive the call; a local vector would
// dangle.
const std::vector<UpgradeButton*> noButtons;

}  // namespace

void UpgradeSystem::SetupEvents() {
    gameEvent->onFluctuateMoney.Subscribe<&UpgradeSystem::OnFluctuateMoney>(this);
    gameEvent->onChangedCharactersCondition.Subscribe<&UpgradeSystem::OnChangedCharactersCondition>(
        this);
    gameEvent->onForceInteractiveButton.Subscribe<&UpgradeSystem::OnForceInteractiveButton>(this);
}

void UpgradeSystem::OnLoaded() {
    resources = AssetDatabase::Load<ResourcesData>("ResourcesData");
    for (const UpgradeKinds::Kind& kind : UpgradeKinds::kinds)
        if (UpgradeData* data = PriceOf(kind.type); data && kind.count)
            RestorePrice(*data, gameStat->*kind.count);
    holdPeriod = resources ? resources->holdMaxPeriod : 0.0f;

    for (UpgradeButton* button : Buttons()) {
        if (!button) continue;
        button->onClickStartUpgradeButton.Subscribe<&UpgradeSystem::OnClickStartUpgradeButton>(
            this);
        button->onClickEndUpgradeButton.Subscribe<&UpgradeSystem::OnClickEndUpgradeButton>(this);
    }
    // Runs after the tutorial's load: the buttons that follow the money alone (and the
    // merge button) are lit here whatever the tutorial said; the others keep its word.
    for (UpgradeButton* button : Buttons()) {
        const UpgradeKinds::Kind* kind = button ? UpgradeKinds::Find(button->upgradeType) : nullptr;
        if (!kind) continue;
        if (kind->merges) {
            SetInteractable(*button, CheckIsMergeAble());
            continue;
        }
        WritePrice(*button);
        if (kind->followsMoneyAlone)
            SetInteractable(*button, Affordable(button->upgradeType));
        else
            UpdateActivateButton(button);
    }
}

void UpgradeSystem::OnUpdate(float deltaTime) {
    CheckHoldingUpgradeButton(deltaTime);
}

void UpgradeSystem::ApplyUpgrade(UpgradeData& upgradeData, int level) {
    int& price = upgradeData.currentMoney;
    const int limit = upgradeData.limitMoney;
    if (limit >= 0 && price >= limit) {
        price = limit;
        return;
    }
    for (const ConsumeData& entry : upgradeData.consumeDatas) {
        if (entry.applyStartNumber > level) continue;
        switch (entry.applyType) {
            case ApplyType::Curve: {
                const float growth = entry.curve.Evaluate(static_cast<float>(level) / 100.0f);
                price = MoneyMath::FromFloat((growth + 1.0f) * static_cast<float>(price));
                break;
            }
            case ApplyType::Addition:
                price = MoneyMath::Add(price, MoneyMath::FromFloat(entry.applyNumber));
                break;
            case ApplyType::Multiply:
                price = MoneyMath::FromFloat(entry.applyNumber * static_cast<float>(price));
                break;
        }
    }
    if (limit >= 0) price = std::min(price, limit);
}

// Starting from initMoney makes the result independent of the price held before, so calling it
// again is harmless. The levels are replayed one by one because each step truncates, and a single
// combined formula would drift from the prices seen in play. A count of 0 or less leaves initMoney
// as it is.
void UpgradeSystem::RestorePrice(UpgradeData& upgradeData, int count) {
    upgradeData.currentMoney = upgradeData.initMoney;
    for (int level = 1; level <= count; ++level) {
        // At the cap the rule changes nothing any more: a huge count ends here.
        if (upgradeData.limitMoney >= 0 && upgradeData.currentMoney >= upgradeData.limitMoney) {
            upgradeData.currentMoney = upgradeData.limitMoney;
            break;
        }
        ApplyUpgrade(upgradeData, level);
    }
}

void UpgradeSystem::OnClickStartUpgradeButton(UpgradeButton* button) {
    // While one button is held, presses on others are ignored until a release. The null test must
    // stand before IsInteractable, which dereferences the button.
    if (isHoldingButton || !button || !IsInteractable(*button) || !gameStat->isOperatable) return;
    // A price the money does not cover is not bought, whatever the button shows.
    if (!Affordable(button->upgradeType)) return;
    holdingButton = button;
    isHoldingButton = true;
    holdTimeCount = 0.0f;
    // Each press starts again at the longest period, so the speed gained in an earlier hold does
    // not carry over.
    holdPeriod = resources ? resources->holdMaxPeriod : 0.0f;
    Purchase(*button);
}

void UpgradeSystem::OnClickEndUpgradeButton(UpgradeButton*) {
    // Any button's release ends the hold. holdingButton keeps its old pointer, so it means
    // something only while this flag is set.
    isHoldingButton = false;
}

void UpgradeSystem::CheckHoldingUpgradeButton(float deltaTime) {
    if (!isHoldingButton || !holdingButton || !IsInteractable(*holdingButton) ||
        !gameStat->isOperatable)
        return;
    holdTimeCount += deltaTime;
    if (holdTimeCount < holdPeriod) return;
    holdTimeCount = 0.0f;
    if (resources && holdPeriod > resources->holdMinPeriod)
        holdPeriod -= resources->periodDecreaseAmount;
    // The others are bought once per press, though their period still shrinks.
    const UpgradeKinds::Kind* kind = UpgradeKinds::Find(holdingButton->upgradeType);
    if (kind && kind->repeatsWhileHeld && Affordable(kind->type)) Purchase(*holdingButton);
}

void UpgradeSystem::Purchase(UpgradeButton& button) {
    const UpgradeType type = button.upgradeType;
    const UpgradeKinds::Kind* kind = UpgradeKinds::Find(type);
    if (!kind) return;
    if (kind->pushed) (gameEvent->*kind->pushed).Raise();
    // The merge button buys no level: its event is all a press does.
    if (!kind->count) return;
    int& count = gameStat->*kind->count;
    count = MoneyMath::Add(count, 1);
    gameEvent->onChangedProgress.Raise();
    UpgradeData* data = PriceOf(type);
    if (data) ApplyUpgrade(*data, count);
    if (kind->purchaseAnimator && gameStat->upgradeUI) {
        // Switching it off and on plays its animation from the start.
        if (SceneObject* animator = gameStat->upgradeUI->*kind->purchaseAnimator) {
            animator->SetActive(false);
            animator->SetActive(true);
        }
    }
    // The money refresh ran before the price rose: a button the new price puts out of
    // reach goes dark now. Nothing is lit here, so what the money gave back and what the
    // tutorial took away (both within the purchase's events) stand.
    const bool affordable = Affordable(type);
    for (UpgradeButton* other : Buttons())
        if (other && other->upgradeType == type) {
            WritePrice(*other);
            if (!affordable) SetInteractable(*other, false);
        }
}

// Stops at the first pair found. Without resources there are no types to compare, and the answer
// is no.
bool UpgradeSystem::CheckIsMergeAble() const {
    if (!resources) return false;
    for (const MergeableType* type : resources->mergeableTypes) {
        // The top of the ladder merges into nothing.
        if (!type || !type->nextPrefab) continue;
        // Counted afresh for each type, since one free fisherman of each of two types makes no
        // pair.
        int free = 0;
        for (const CharacterComponent* character : gameStat->characterComponents) {
            if (!character || character->characterType != type || character->currentFishingSpot)
                continue;
            if (character->currentState == CharacterState::Effect ||
                character->currentState == CharacterState::Hold)
                continue;
            if (++free >= 2) return true;
        }
    }
    return false;
}

// Some buttons follow the money alone here: the tutorial relies on a catch giving the
// fisherman button back. The others keep the tutorial's word; the merge button does not
// hang on the money.
void UpgradeSystem::OnFluctuateMoney() {
    for (UpgradeButton* button : Buttons()) {
        const UpgradeKinds::Kind* kind = button ? UpgradeKinds::Find(button->upgradeType) : nullptr;
        if (!kind || kind->merges) continue;
        if (kind->followsMoneyAlone)
            SetInteractable(*button, Affordable(button->upgradeType));
        else
            UpdateActivateButton(button);
    }
}

void UpgradeSystem::OnChangedCharactersCondition() {
    for (UpgradeButton* button : Buttons()) {
        const UpgradeKinds::Kind* kind = button ? UpgradeKinds::Find(button->upgradeType) : nullptr;
        if (kind && kind->merges)
            SetInteractable(*button, button->forceInteractive && CheckIsMergeAble());
    }
}

void UpgradeSystem::OnForceInteractiveButton(const std::vector<UpgradeType>& upgradeTypes,
                                             bool forceInteractive) {
    for (UpgradeType type : upgradeTypes)
        for (UpgradeButton* button : Buttons())
            if (button && button->upgradeType == type) {
                // The flag is kept on the button so that later calls to UpdateActivateButton
                // respect it. Setting it to true only lifts the restriction: a button whose price
                // is not covered stays off.
                button->forceInteractive = forceInteractive;
                UpdateActivateButton(button);
            }
}

void UpgradeSystem::UpdateActivateButton(UpgradeButton* button) {
    if (!button) return;
    const UpgradeKinds::Kind* kind = UpgradeKinds::Find(button->upgradeType);
    if (kind && kind->merges)
        SetInteractable(*button, button->forceInteractive && CheckIsMergeAble());
    else
        SetInteractable(*button, button->forceInteractive && Affordable(button->upgradeType));
}

UpgradeData* UpgradeSystem::PriceOf(UpgradeType upgradeType) const {
    const UpgradeKinds::Kind* kind = UpgradeKinds::Find(upgradeType);
    return kind && kind->price ? gameStat->*kind->price : nullptr;
}

// A kind without a price (the merge button) costs nothing; a priced kind without price
// data cannot be bought.
bool UpgradeSystem::Affordable(UpgradeType upgradeType) const {
    const UpgradeKinds::Kind* kind = UpgradeKinds::Find(upgradeType);
    if (!kind) return false;
    if (!kind->price) return true;
    const UpgradeData* data = gameStat->*kind->price;
    return data && gameStat->currentMoney >= data->currentMoney;
}

void UpgradeSystem::WritePrice(UpgradeButton& button) {
    const UpgradeData* data = PriceOf(button.upgradeType);
    if (!data || !button.text) return;
    // A reference to the label's own string, so the assignment replaces the old price and the
    // append completes the new one in place.
    std::string& text = button.text->text;
    text = consumeText;
    text += gameStat->ConvertNumberTextUnit(data->currentMoney);
}

void UpgradeSystem::SetInteractable(UpgradeButton& button, bool interactable) {
    // An UpgradeButton without a UIButton is skipped here and counts as not interactable below, so
    // a press on it buys nothing.
    if (button.button) button.button->interactable = interactable;
}

bool UpgradeSystem::IsInteractable(const UpgradeButton& button) {
    return button.button && button.button->IsInteractable();
}

const std::vector<UpgradeButton*>& UpgradeSystem::Buttons() const {
    // Looked up on each call rather than cached; without an upgradeUI the callers' loops simply
    // run over nothing.
    return gameStat->upgradeUI ? gameStat->upgradeUI->upgradeButtons : noButtons;
}
