// UpgradeKinds: the one table of upgrade kinds. Each row says what one UpgradeType is
// called, where its price lives, which event a purchase raises, which count it raises,
// how the tutorial holds it and how its button looks. The upgrade system, the tutorial,
// the control state and the content check all read the rows, so a new kind of button is
// a new row plus its content. The rows are in UpgradeType order: a type's row is found
// by its number.
#pragma once

#include <iterator>

#include "framework/GameEvent.h"
#include "game/hud/UpgradeUI.h"
#include "game/model/GameStat.h"
#include "game/model/UpgradeType.h"

class UpgradeKinds {
public:
    // The tutorial lesson that teaches a button; a button of no lesson is held off until
    // the tutorial ends.
    enum class Lesson { None, Buy, Merge };

    struct Kind {
        UpgradeType type;
        // Its name in the control state ("prices", a widget's "upgradeType") and in content.
        const char* name;
        // Its price data on GameStat and that field's name in content; null: it is free.
        UpgradeData* GameStat::*price;
        const char* priceField;
        // The purchases so far on GameStat and their name in the save record and the state;
        // null: a press buys no level.
        int GameStat::*count;
        const char* countName;
        // Raised by every purchase, before the price rises (the money half takes the old
        // price).
        Corvel::Event<> Corvel::GameEvent::*pushed;
        // The merge button buys nothing: it is lit while a pair can merge, not by money.
        bool merges;
        // A held button buys again and again.
        bool repeatsWhileHeld;
        // Every money change lights it by the money alone, over the tutorial's word (the
        // tutorial counts on a catch giving the fisherman button back).
        bool followsMoneyAlone;
        Lesson lesson;
        // Its button under "Hud/Upgrades" and the animation played on every purchase.
        const char* buttonName;
        SceneObject* UpgradeUI::*purchaseAnimator;
    };

    static constexpr Kind kinds[] = {
        {UpgradeType::AddCharacter, "AddCharacter", &GameStat::addHumanData, "addHumanData",
         &GameStat::humanLevel, "humanLevel", &Corvel::GameEvent::onAddCharacterButtonPushed, false,
         true, true, Lesson::Buy, "AddButton", nullptr},
        {UpgradeType::Incomeup, "Incomeup", &GameStat::incomeUpData, "incomeUpData",
         &GameStat::incomeLevel, "incomeLevel", &Corvel::GameEvent::onIncomeUpButtonPushed, false,
         false, true, Lesson::None, "IncomeButton", &UpgradeUI::incomeupAnimator},
        {UpgradeType::Merge, "Merge", nullptr, nullptr, nullptr, nullptr,
         &Corvel::GameEvent::onMergeCharacterButtonPushed, true, true, false, Lesson::Merge,
         "MergeButton", nullptr},
        {UpgradeType::RodEnhance, "RodEnhance", &GameStat::rodEnhanceData, "rodEnhanceData",
         &GameStat::rodLevel, "rodLevel", &Corvel::GameEvent::onRodEnhanceButtonPushed, false,
         false, false, Lesson::None, "RodButton", nullptr},
    };
    static constexpr int count = static_cast<int>(std::size(kinds));

    // The row of a declared type (every UpgradeType has one); null for a number outside.
    static constexpr const Kind* Find(UpgradeType type) {
        const int n = static_cast<int>(type);
        return n >= 0 && n < count ? &kinds[n] : nullptr;
    }
    static constexpr const Kind& Of(UpgradeType type) { return kinds[static_cast<int>(type)]; }

    static constexpr bool InTypeOrder() {
        for (int n = 0; n < count; ++n)
            if (static_cast<int>(kinds[n].type) != n) return false;
        return true;
    }
};

static_assert(UpgradeKinds::InTypeOrder(), "the rows are in UpgradeType order, one per value");

// Number of declared values, found by argument-dependent lookup (GameStat::GetTypeNum).
constexpr int EnumValueCount(UpgradeType) {
    return UpgradeKinds::count;
}
