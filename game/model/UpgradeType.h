// UpgradeType: the kinds of upgrade button on the HUD. The framework forward-declares
// it, so its underlying type must stay int.
// The integer values are fixed: content and the save record store them as numbers.
// Each value has its row in UpgradeKinds, which also gives the number of values
// (EnumValueCount, for GameStat::GetTypeNum).
#pragma once

enum class UpgradeType : int {
    AddCharacter = 0,  // buy a fisherman
    Incomeup = 1,      // raise the income per catch
    Merge = 2,         // merge two equal fishermen automatically
    RodEnhance = 3,    // stronger rods
};
