// AnimatorTextureBaker: the animator's speed is put back when the bake ends.
#include "tools/AnimatorTextureBaker.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"

// Bakes the controller's states with the animator held at speed 0, so that only the explicit Play
// times move the pose. Lengths are checked before the speed is touched, which lets that early
// return skip restoring it.
bool AnimatorTextureBaker::Bake() {
    Clear();
    Animator* animator = FindAnimator();
    if (!animator) return false;
    for (const AnimatorState& state : animator->controller->states)
        if (!CheckLength(state)) return false;
    const float speed = animator->speed;
    bool ok = true;
    for (const AnimatorState& state : animator->controller->states) {
        const int hash = Animator::StringToHash(state.name);
        animator->Play(hash);
        animator->speed = 0.0f;
        animator->Tick(0.0f);
        const int frames = Rows(state.length);
        ok = BakeClip(
            state, frames + 1,
            [&](int i) {
                animator->Play(hash, 0, static_cast<float>(i) / static_cast<float>(frames));
                animator->Tick(0.0f);
            },
            "tangentTex");
        // Leaves the loop instead of returning, so that a failed clip still reaches the line that
        // restores the speed.
        if (!ok) break;
    }
    animator->speed = speed;
    if (!ok) baked.clear();
    return ok;
}
