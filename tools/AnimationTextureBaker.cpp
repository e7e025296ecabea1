// AnimationTextureBaker: a state's time t is its normalised time t / L.
#include "tools/AnimationTextureBaker.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"

// Poses the model state by state and hands each pose sequence to BakeClip. Every length is checked
// before the first clip is baked, and a failed clip empties the results, so a caller gets all
// states or none.
bool AnimationTextureBaker::Bake() {
    Clear();
    Animator* animator = FindAnimator();
    if (!animator) return false;
    for (const AnimatorState& state : animator->controller->states)
        if (!CheckLength(state)) return false;
    for (const AnimatorState& state : animator->controller->states) {
        const int hash = Animator::StringToHash(state.name);
        const int frames = Rows(state.length);
        const bool ok = BakeClip(
            state, frames,
            [&](int j) {
                const float time =
                    static_cast<float>(j) * state.length / static_cast<float>(frames);
                animator->Play(hash, 0, time / state.length);
                // Play only chooses the state and time; a tick of zero applies the pose without
                // moving on.
                animator->Tick(0.0f);
            },
            "tangentTex");
        if (!ok) {
            baked.clear();
            return false;
        }
    }
    return true;
}
