// CharacterRoutines: the running fisherman routines (walks, returns, falls, merge
// approaches), the frame time they advance by and the easing curve they share. The list
// itself is the control system's; this keeps it safe to grow while it is being walked:
// routines started during the walk wait aside and join it once the walk is over.
#pragma once

#include <vector>

#include "platform/time/Routine.h"

class ResourcesData;

class CharacterRoutines {
public:
    explicit CharacterRoutines(std::vector<Routine>& list) : animations(list) {}
    CharacterRoutines(const CharacterRoutines&) = delete;
    CharacterRoutines& operator=(const CharacterRoutines&) = delete;

    // The frame time the routines advance by; set before they are advanced.
    float frameTime = 0.0f;
    // The tuning asset whose curve eases every move; linear without it.
    const ResourcesData* resources = nullptr;

    void Start(Routine routine);
    // Advances every routine once, last to first, so that one ending can be removed
    // without disturbing the walk.
    void AdvanceAll();
    // The easing curve at t, clamped to [0, 1].
    float EaseOut(float t) const;

private:
    std::vector<Routine>& animations;
    bool isWalking = false;
    std::vector<Routine> startedWhileWalking;
};
