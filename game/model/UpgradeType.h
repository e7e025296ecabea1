// UpgradeType: the kinds of upgrade button on the HUD. The framework forward-declares
// it, so its underlying type must stay int.
// The integer values are fixed: content and the save record store them as numbers.
#pragma once

enum class UpgradeType : int {
    AddCharacter = 0,  // buy a fisherman
    Incomeup = 1,      // raise the income per catch
    Merge = 2,         // merge two equal fishermen automatically
    RodEnhance = 3,    // stronger rods
};

// Number of declared values, found by argument-dependent lookup (GameStat::GetTypeNum).
constexpr int EnumValueCount(UpgradeType) {
    return 4;
}
