// AnimatorController: lookups by name hash; the data itself is authored.
#include "platform/animation/AnimatorController.h"

#include "platform/animation/Animator.h"

int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (Animator::StringToHash(states[i].name) == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    int found = FindState(Animator::StringToHash(defaultState));
    return found >= 0 ? found : 0;
}
