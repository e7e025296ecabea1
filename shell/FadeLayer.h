// FadeLayer: the full-screen overlay that hides the scene while it is being built and
// fades it in (or out before a reload). Each fade lasts at least one frame: the period
// is tested before the frame time is added.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/time/Routine.h"

class CanvasGroup;

class FadeLayer : public Behaviour {
public:
    CanvasGroup* canvasGroup = nullptr;  // alpha 1 hides the scene, 0 shows it

    template <class V>
    void Fields(V& v) {
        v("canvasGroup", canvasGroup);
    }

    void ForceOverlay();
    Routine FadeOut(float period);
    Routine FadeIn(float period);

private:
    Routine Fade(float period, float target);
};
