// SafeAreaFixer: anchors from the safe area, once, when the object is created.
#include "framework/services/SafeAreaFixer.h"

#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Corvel {

// Turns the safe area into anchor fractions when the object awakes. ReferenceSafeAreaRect has to
// run before FixToSafeArea, which divides the stored rectangle by the screen size.
void SafeAreaFixer::Awake() {
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width),
                      static_cast<float>(Screen::height)};
    if (Screen::safeArea == screen) return;
    ReferenceSafeAreaRect();
    FixToSafeArea();
}

void SafeAreaFixer::ReferenceSafeAreaRect() {
    safeAreaRect = Screen::safeArea;
}

void SafeAreaFixer::FixToSafeArea() {
    targetRectTran = sceneObject()->GetComponent<RectTransform>();
    screenSize = {Screen::width, Screen::height};
    if (!targetRectTran || screenSize.x <= 0 || screenSize.y <= 0) return;
    const glm::vec2 size(screenSize);
    // On a 1000 by 2000 screen with a safe area from y 100 to 1900, the y anchors become 0.05 and
    // 0.95.
    targetRectTran->anchorMin = safeAreaRect.Min() / size;
    targetRectTran->anchorMax = safeAreaRect.Max() / size;
}

}  // namespace Corvel
