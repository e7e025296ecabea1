/*
 * Both fades share one coroutine that activates the object, moves the group's alpha linearly once
 * per frame and deactivates the object after a fade to 0.
 */
#include "shell/FadeLayer.h"

#include "platform/math/Mathf.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"

void FadeLayer::ForceOverlay() {
    sceneObject()->SetActive(true);
    if (canvasGroup) canvasGroup->alpha = 1.0f;
}

Routine FadeLayer::FadeOut(float period) {
    return Fade(period, 1.0f);
}

Routine FadeLayer::FadeIn(float period) {
    return Fade(period, 0.0f);
}

Routine FadeLayer::Fade(float period, float target) {
    sceneObject()->SetActive(true);
    float t = 0.0f;
    // Starting from the current alpha avoids a jump: from 0.4 towards 1, halfway gives 0.7.
    const float start = canvasGroup ? canvasGroup->alpha : target;
    while (t <= period) {
        t += Time::DeltaTime();
        // A period of 0 lands on the target at once instead of dividing by zero.
        float progress = period > 0.0f ? Mathf::Clamp01(t / period) : 1.0f;
        if (canvasGroup) canvasGroup->alpha = start + (target - start) * progress;
        co_await NextFrame{};
    }
    // A negative period skips the loop, so the target is set here.
    if (canvasGroup) canvasGroup->alpha = target;
    if (target == 0.0f) sceneObject()->SetActive(false);
}
