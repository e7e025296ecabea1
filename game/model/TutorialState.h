// TutorialState: the tutorial's steps, in the order they are taken.
// The integer values are fixed: content and the save record store them as numbers.
#pragma once

enum class TutorialState : int {
    AddHuman = 0,
    PutHuman = 1,
    TwoAddHuman = 2,
    Merge = 3,
    Unlock = 4,
    Finish = 5,
};

// Number of declared values, found by argument-dependent lookup (GameStat::GetTypeNum).
constexpr int EnumValueCount(TutorialState) {
    return 6;
}
