// CharacterRoutines: starting and advancing the fishermen's routines, and their easing.
#include "game/fishermen/CharacterRoutines.h"

#include <algorithm>
#include <iterator>

#include "game/model/ResourcesData.h"
#include "platform/math/Mathf.h"

// Routines are queued by Start and stepped once per AdvanceAll. While isWalking is set, newcomers
// go to a second list, because growing the walked one could move a routine in the middle of its
// own step.
void CharacterRoutines::Start(Routine routine) {
    (isWalking ? startedWhileWalking : animations).push_back(std::move(routine));
}

void CharacterRoutines::AdvanceAll() {
    isWalking = true;
    for (int i = static_cast<int>(animations.size()) - 1; i >= 0; --i) {
        if (animations[static_cast<std::size_t>(i)].Advance()) continue;
        animations.erase(animations.begin() + i);
    }
    isWalking = false;
    if (startedWhileWalking.empty()) return;
    // Newcomers get their first Advance from this class in the next call.
    std::move(startedWhileWalking.begin(), startedWhileWalking.end(),
              std::back_inserter(animations));
    startedWhileWalking.clear();
}

float CharacterRoutines::EaseOut(float t) const {
    return Mathf::Clamp01(resources ? resources->easeOut.Evaluate(t) : t);
}
