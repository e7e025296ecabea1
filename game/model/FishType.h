// FishType: the kinds of fish. The number of kinds is read from this enumeration, so
// adding a kind here grows the save record's per-kind table.
// The integer values are fixed: content and the save record store them as numbers.
#pragma once

enum class FishType : int {
    type1 = 0,
    type2 = 1,
    type3 = 2,
    type4 = 3,
    type5 = 4,
    type6 = 5,
    type7 = 6,
};

// Number of declared values, found by argument-dependent lookup (GameStat::GetTypeNum).
constexpr int EnumValueCount(FishType) {
    return 7;
}
