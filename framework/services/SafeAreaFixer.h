// SafeAreaFixer: fits a UI rectangle to the part of the screen that notches, rounded
// corners and home bars leave free. Placed on each of the HUD's panels that sit on the
// canvas: the panel's authored anchors, fractions of the screen, become the same fractions
// of the safe area, so a full-screen panel covers exactly the safe area and a bar anchored
// to the bottom stands on the safe area's bottom edge. It refits whenever the screen or its
// safe area changes (a browser page turned or resized). Where the safe area is the whole
// screen (the desktop, a headless run) the rectangle stays as authored.
#pragma once

#include <glm/glm.hpp>

#include "platform/math/Rect.h"
#include "platform/scene/Behaviour.h"

class RectTransform;

namespace Corvel {

class SafeAreaFixer : public Behaviour {
public:
    SafeAreaFixer() = default;
    SafeAreaFixer(const SafeAreaFixer&) = default;

    RectTransform* targetRectTran = nullptr;  // set to the object's own rectangle
    glm::ivec2 screenSize{0};                 // pixels, as of the last fit
    Rect safeAreaRect;                        // pixels, origin bottom-left

    template <class V>
    void Fields(V& v) {
        v("targetRectTran", targetRectTran);
    }

    // Anchors the object's rectangle within safeAreaRect of the current screen.
    void FixToSafeArea();
    // Reads the screen's safe area without applying it.
    void ReferenceSafeAreaRect();

private:
    void Awake() override;
    void Update() override;

    // The anchors as authored, against the whole screen.
    bool authoredKnown = false;
    glm::vec2 authoredMin{0.0f};
    glm::vec2 authoredMax{1.0f};
};

}  // namespace Corvel
