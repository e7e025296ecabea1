// FishingType: rod or net; declared for authoring only.
// The integer values are fixed: content and the save record store them as numbers.
#pragma once

enum class FishingType : int {
    Rod = 0,
    Net = 1,
};

// Number of declared values, found by argument-dependent lookup (GameStat::GetTypeNum).
constexpr int EnumValueCount(FishingType) {
    return 2;
}
