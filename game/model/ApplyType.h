// ApplyType: how one price growth step changes an upgrade's price.
// The integer values are fixed: content and the save record store them as numbers.
#pragma once

enum class ApplyType : int {
    Curve = 0,
    Addition = 1,
    Multiply = 2,
};

// Number of declared values, found by argument-dependent lookup (GameStat::GetTypeNum).
constexpr int EnumValueCount(ApplyType) {
    return 3;
}
