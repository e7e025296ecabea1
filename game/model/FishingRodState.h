// FishingRodState: the phase of a rod's line (also of a big rod).
// The integer values are fixed: content and the save record store them as numbers.
#pragma once

enum class FishingRodState : int {
    Idle = 0,
    Throw = 1,  // line flying out
    Wait = 2,   // line in the water, power accumulating
    Pull = 3,   // fish hooked
    Up = 4,     // line flying back with the fish
};

// Number of declared values, found by argument-dependent lookup (GameStat::GetTypeNum).
constexpr int EnumValueCount(FishingRodState) {
    return 5;
}
