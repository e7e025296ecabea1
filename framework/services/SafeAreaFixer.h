// SafeAreaFixer: fits a UI rectangle to the part of the screen that notches, rounded
// corners and home bars leave free. Placed on the HUD's full-screen panel: when it is
// created on a screen whose safe area is smaller than the screen (a phone's browser
// reports one), the panel's anchors become the safe area's fractions of the screen, so
// everything laid out inside it keeps clear. Where the safe area is the whole screen (the
// desktop, a headless run) the rectangle stays as authored.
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
    glm::ivec2 screenSize{0};                 // pixels
    Rect safeAreaRect;                        // pixels, origin bottom-left

    template <class V>
    void Fields(V& v) {
        v("targetRectTran", targetRectTran);
    }

    // Anchors the object's rectangle to safeAreaRect of the current screen.
    void FixToSafeArea();
    // Reads the screen's safe area without applying it.
    void ReferenceSafeAreaRect();

private:
    void Awake() override;
};

}  // namespace Corvel
