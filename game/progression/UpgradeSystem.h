// UpgradeSystem: the HUD's upgrade buttons. A press becomes the purchase event of its
// type (the money half takes the price, the fishermen's system drops the new fisherman or
// merges a pair), the purchase count rises and is saved, and the price grows by the price
// rule. A held fisherman button buys again and again, faster each time. Each button's
// interactable state follows the money, the fishermen free on the merge area and the
// tutorial's restrictions (forceInteractive).
//
// Prices are rebuilt at load by replaying the purchases the saved counts stand for, with
// the same levels the purchases in play used, so a restart shows the price it left. A
// press never buys what the money does not cover: a button goes dark as soon as its risen
// price passes the money, and a press or a repeat above the money is ignored.
#pragma once

#include <vector>

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"
#include "game/model/UpgradeType.h"

class ResourcesData;
class UpgradeButton;
class UpgradeData;

class UpgradeSystem : public Corvel::AGameSystem, public Corvel::IUpdateSystem {
public:
    static constexpr const char* consumeText = "$ ";

    // True from a press on an upgrade button until the next release of any of them.
    bool isHoldingButton = false;
    UpgradeButton* holdingButton = nullptr;
    float holdTimeCount = 0.0f;  // seconds since the press or the last repeat
    float holdPeriod = 0.0f;     // seconds until the next repeat

    void SetupEvents() override;
    void OnLoaded() override;
    void OnUpdate(float deltaTime) override;

    // The price rule: the growth entries that have started by `level`, in list order,
    // each on the price the one before left, held to the cap (negative: none). Prices
    // stay inside the int range.
    static void ApplyUpgrade(UpgradeData& upgradeData, int level);
    // The price after `count` purchases: initMoney, then the rule with levels 1 … count,
    // as the purchases applied it.
    static void RestorePrice(UpgradeData& upgradeData, int count);

    void OnClickStartUpgradeButton(UpgradeButton* button);
    void OnClickEndUpgradeButton(UpgradeButton* button);
    void CheckHoldingUpgradeButton(float deltaTime);

    // Two fishermen of a level that has a next level stand free on the merge area.
    bool CheckIsMergeAble() const;

    void OnFluctuateMoney();
    void OnChangedCharactersCondition();
    void OnForceInteractiveButton(const std::vector<UpgradeType>& upgradeTypes,
                                  bool forceInteractive);
    // Interactable when the tutorial allows it and the money covers the price (the merge
    // button: when a pair can merge).
    void UpdateActivateButton(UpgradeButton* button);

    // The price data of a type; null for Merge.
    UpgradeData* PriceOf(UpgradeType upgradeType) const;

private:
    // The purchase of the button's type: event, count, save, price, text, and dark when
    // the new price is out of reach.
    void Purchase(UpgradeButton& button);
    void WritePrice(UpgradeButton& button);
    bool Affordable(UpgradeType upgradeType) const;
    static void SetInteractable(UpgradeButton& button, bool interactable);
    static bool IsInteractable(const UpgradeButton& button);
    const std::vector<UpgradeButton*>& Buttons() const;

    ResourcesData* resources = nullptr;
};
