// UpgradeSystem: presses, holds, the price rule and the buttons' states.
#include "game/progression/UpgradeSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "framework/GameEvent.h"
#include "game/hud/UpgradeButton.h"
#include "game/hud/UpgradeUI.h"
#include "game/model/CharacterComponent.h"
#include "game/model/GameStat.h"
#include "game/model/MergeableType.h"
#include "game/model/ResourcesData.h"
#include "game/model/UpgradeData.h"
#include "platform/content/AssetDatabase.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"

namespace {

// A price computed in float, truncated toward zero, held to the int range.
int PriceFromFloat(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

int AddSaturated(int a, int b) {
    return static_cast<int>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(a) + b, INT_MIN, INT_MAX));
}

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
    if (gameStat->addHumanData) RestorePrice(*gameStat->addHumanData, gameStat->humanLevel);
    if (gameStat->incomeUpData) RestorePrice(*gameStat->incomeUpData, gameStat->incomeLevel);
    if (gameStat->rodEnhanceData) RestorePrice(*gameStat->rodEnhanceData, gameStat->rodLevel);
    holdPeriod = resources ? resources->holdMaxPeriod : 0.0f;

    for (UpgradeButton* button : Buttons()) {
        if (!button) continue;
        button->onClickStartUpgradeButton.Subscribe<&UpgradeSystem::OnClickStartUpgradeButton>(
            this);
        button->onClickEndUpgradeButton.Subscribe<&UpgradeSystem::OnClickEndUpgradeButton>(this);
    }
    // Runs after the tutorial's load: the fisherman and income buttons follow the money
    // alone here; the rod button keeps the tutorial's restriction.
    for (UpgradeButton* button : Buttons()) {
        if (!button) continue;
        switch (button->upgradeType) {
            case UpgradeType::AddCharacter:
            case UpgradeType::Incomeup:
                WritePrice(*button);
                SetInteractable(*button, Affordable(button->upgradeType));
                break;
            case UpgradeType::RodEnhance:
                WritePrice(*button);
                UpdateActivateButton(button);
                break;
            case UpgradeType::Merge:
                SetInteractable(*button, CheckIsMergeAble());
                break;
        }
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
                price = PriceFromFloat((growth + 1.0f) * static_cast<float>(price));
                break;
            }
            case ApplyType::Addition:
                price = AddSaturated(price, PriceFromFloat(entry.applyNumber));
                break;
            case ApplyType::Multiply:
                price = PriceFromFloat(entry.applyNumber * static_cast<float>(price));
                break;
        }
    }
    if (limit >= 0) price = std::min(price, limit);
}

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
    if (isHoldingButton || !button || !IsInteractable(*button) || !gameStat->isOperatable) return;
    // A price the money does not cover is not bought, whatever the button shows.
    if (!Affordable(button->upgradeType)) return;
    holdingButton = button;
    isHoldingButton = true;
    holdTimeCount = 0.0f;
    holdPeriod = resources ? resources->holdMaxPeriod : 0.0f;
    Purchase(*button);
}

void UpgradeSystem::OnClickEndUpgradeButton(UpgradeButton*) {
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
    switch (holdingButton->upgradeType) {
        case UpgradeType::Merge:
            gameEvent->onMergeCharacterButtonPushed.Raise();
            break;
        case UpgradeType::AddCharacter:
            if (Affordable(UpgradeType::AddCharacter)) Purchase(*holdingButton);
            break;
        case UpgradeType::Incomeup:
        case UpgradeType::RodEnhance:
            break;  // bought once per press
    }
}

void UpgradeSystem::Purchase(UpgradeButton& button) {
    const UpgradeType type = button.upgradeType;
    int* count = nullptr;
    switch (type) {
        case UpgradeType::AddCharacter:
            gameEvent->onAddCharacterButtonPushed.Raise();
            count = &gameStat->humanLevel;
            break;
        case UpgradeType::Incomeup:
            gameEvent->onIncomeUpButtonPushed.Raise();
            count = &gameStat->incomeLevel;
            break;
        case UpgradeType::RodEnhance:
            gameEvent->onRodEnhanceButtonPushed.Raise();
            count = &gameStat->rodLevel;
            break;
        case UpgradeType::Merge:
            gameEvent->onMergeCharacterButtonPushed.Raise();
            return;
    }
    *count = AddSaturated(*count, 1);
    gameEvent->onChangedProgress.Raise();
    UpgradeData* data = PriceOf(type);
    if (data) ApplyUpgrade(*data, *count);
    if (type == UpgradeType::Incomeup && gameStat->upgradeUI &&
        gameStat->upgradeUI->incomeupAnimator) {
        // Switching it off and on plays its animation from the start.
        gameStat->upgradeUI->incomeupAnimator->SetActive(false);
        gameStat->upgradeUI->incomeupAnimator->SetActive(true);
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

bool UpgradeSystem::CheckIsMergeAble() const {
    if (!resources) return false;
    for (const MergeableType* type : resources->mergeableTypes) {
        // The top of the ladder merges into nothing.
        if (!type || !type->nextPrefab) continue;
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

// The fisherman and income buttons follow the money alone here: the tutorial relies on a
// catch giving the fisherman button back. The rod button keeps the tutorial's word.
void UpgradeSystem::OnFluctuateMoney() {
    for (UpgradeButton* button : Buttons()) {
        if (!button) continue;
        switch (button->upgradeType) {
            case UpgradeType::AddCharacter:
            case UpgradeType::Incomeup:
                SetInteractable(*button, Affordable(button->upgradeType));
                break;
            case UpgradeType::RodEnhance:
                UpdateActivateButton(button);
                break;
            case UpgradeType::Merge:
                break;
        }
    }
}

void UpgradeSystem::OnChangedCharactersCondition() {
    for (UpgradeButton* button : Buttons())
        if (button && button->upgradeType == UpgradeType::Merge)
            SetInteractable(*button, button->forceInteractive && CheckIsMergeAble());
}

void UpgradeSystem::OnForceInteractiveButton(const std::vector<UpgradeType>& upgradeTypes,
                                             bool forceInteractive) {
    for (UpgradeType type : upgradeTypes)
        for (UpgradeButton* button : Buttons())
            if (button && button->upgradeType == type) {
                button->forceInteractive = forceInteractive;
                UpdateActivateButton(button);
            }
}

void UpgradeSystem::UpdateActivateButton(UpgradeButton* button) {
    if (!button) return;
    if (button->upgradeType == UpgradeType::Merge)
        SetInteractable(*button, button->forceInteractive && CheckIsMergeAble());
    else
        SetInteractable(*button, button->forceInteractive && Affordable(button->upgradeType));
}

UpgradeData* UpgradeSystem::PriceOf(UpgradeType upgradeType) const {
    switch (upgradeType) {
        case UpgradeType::AddCharacter:
            return gameStat->addHumanData;
        case UpgradeType::Incomeup:
            return gameStat->incomeUpData;
        case UpgradeType::RodEnhance:
            return gameStat->rodEnhanceData;
        case UpgradeType::Merge:
            return nullptr;
    }
    return nullptr;
}

// Merge costs nothing; a priced type without price data cannot be bought.
bool UpgradeSystem::Affordable(UpgradeType upgradeType) const {
    if (upgradeType == UpgradeType::Merge) return true;
    const UpgradeData* data = PriceOf(upgradeType);
    return data && gameStat->currentMoney >= data->currentMoney;
}

void UpgradeSystem::WritePrice(UpgradeButton& button) {
    const UpgradeData* data = PriceOf(button.upgradeType);
    if (!data || !button.text) return;
    std::string& text = button.text->text;
    text = consumeText;
    text += gameStat->ConvertNumberTextUnit(data->currentMoney);
}

void UpgradeSystem::SetInteractable(UpgradeButton& button, bool interactable) {
    if (button.button) button.button->interactable = interactable;
}

bool UpgradeSystem::IsInteractable(const UpgradeButton& button) {
    return button.button && button.button->IsInteractable();
}

const std::vector<UpgradeButton*>& UpgradeSystem::Buttons() const {
    return gameStat->upgradeUI ? gameStat->upgradeUI->upgradeButtons : noButtons;
}
