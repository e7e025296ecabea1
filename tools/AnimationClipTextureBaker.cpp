// AnimationClipTextureBaker: a clip is one state of the controller, sampled through the
// animator by its normalised time.
#include "tools/AnimationClipTextureBaker.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/scene/SceneObject.h"

// Turns a controller's states into baked textures in two calls that share the clip list. Reset
// must come first, because BakeTexture refuses an empty list. The list holds pointers into the
// controller's own states, so call Reset again if that container changes. When one clip fails, the
// results already gathered are dropped.
bool AnimationClipTextureBaker::Reset() {
    clips.clear();
    error.clear();
    Animator* animator = FindAnimator();
    if (!animator) return false;
    for (const AnimatorState& state : animator->controller->states) clips.push_back(&state);
    return true;
}

bool AnimationClipTextureBaker::BakeTexture() {
    Clear();
    Animator* animator = FindAnimator();
    if (!animator) return false;
    if (clips.empty()) {
        error = sceneObject()->name + " has no clips to bake (reset fills them)";
        return false;
    }
    for (const AnimatorState* clip : clips)
        if (!CheckLength(*clip)) return false;
    for (const AnimatorState* clip : clips) {
        const int hash = Animator::StringToHash(clip->name);
        const int frames = Rows(clip->length);
        const bool ok = BakeClip(
            *clip, frames,
            [&](int i) {
                // With a length of 2 and 4 frames the samples fall at 0, 0.5, 1 and 1.5, played as
                // 0, 0.25, 0.5 and 0.75. The clip's end is not sampled.
                const float time =
                    static_cast<float>(i) * clip->length / static_cast<float>(frames);
                animator->Play(hash, 0, time / clip->length);
                animator->Tick(0.0f);
            },
            "tanTex");
        if (!ok) {
            baked.clear();
            return false;
        }
    }
    return true;
}
