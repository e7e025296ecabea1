// CharacterState: what a fisherman is doing right now. Pick-up, merging and the merge
// button all branch on it.
// The integer values are fixed: content and the save record store them as numbers.
#pragma once

enum class CharacterState : int {
    Free = 0,    // idle on the merge area
    Effect = 1,  // inside an animation: cannot be picked up, is no merge partner
    Work = 2,    // fishing at a spot
    Hold = 3,    // being dragged
};

// Number of declared values, found by argument-dependent lookup (GameStat::GetTypeNum).
constexpr int EnumValueCount(CharacterState) {
    return 4;
}
