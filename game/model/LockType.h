// LockType: how a locked fishing spot is opened.
// The integer values are fixed: content and the save record store them as numbers.
#pragma once

enum class LockType : int {
    Money = 0,
};

// Number of declared values, found by argument-dependent lookup (GameStat::GetTypeNum).
constexpr int EnumValueCount(LockType) {
    return 1;
}
