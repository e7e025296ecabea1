// NetMoveType: the phase of a net's haul.
// The integer values are fixed: content and the save record store them as numbers.
#pragma once

enum class NetMoveType : int {
    Pull = 0,
    Break = 1,
    Effect = 2,
    Return = 3,
};

// Number of declared values, found by argument-dependent lookup (GameStat::GetTypeNum).
constexpr int EnumValueCount(NetMoveType) {
    return 4;
}
