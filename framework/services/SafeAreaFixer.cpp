// SafeAreaFixer: the authored anchors are kept aside at creation, so every refit maps the
// same anchors into the current safe area.
#include "framework/services/SafeAreaFixer.h"

#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Corvel {

void SafeAreaFixer::Awake() {
    // Read first, because the fit works from the stored safeAreaRect, not from Screen.
    ReferenceSafeAreaRect();
    FixToSafeArea();
}

void SafeAreaFixer::Update() {
    if (screenSize.x == Screen::width && screenSize.y == Screen::height &&
        safeAreaRect == Screen::safeArea)
        return;
    ReferenceSafeAreaRect();
    FixToSafeArea();
}

void SafeAreaFixer::ReferenceSafeAreaRect() {
    safeAreaRect = Screen::safeArea;
}

void SafeAreaFixer::FixToSafeArea() {
    targetRectTran = sceneObject()->GetComponent<RectTransform>();
    // Stored before the early return, so a fit that finds no rectangle or an empty screen is not
    // retried until the size or safe area changes.
    screenSize = {Screen::width, Screen::height};
    if (!targetRectTran || screenSize.x <= 0 || screenSize.y <= 0) return;
    // Later fits find anchors already mapped; taking those as authored would inset the panel again
    // each time.
    if (!authoredKnown) {
        authoredMin = targetRectTran->anchorMin;
        authoredMax = targetRectTran->anchorMax;
        authoredKnown = true;
    }
    const glm::vec2 size(screenSize);
    // On a 2000-pixel-high screen with a safe area from 100 to 1900, origin.y is 0.05 and extent.y
    // 0.9, so anchors 0 and 1 become 0.05 and 0.95.
    const glm::vec2 origin = safeAreaRect.Min() / size;
    const glm::vec2 extent = safeAreaRect.Size() / size;
    targetRectTran->anchorMin = origin + authoredMin * extent;
    targetRectTran->anchorMax = origin + authoredMax * extent;
}

}  // namespace Corvel
