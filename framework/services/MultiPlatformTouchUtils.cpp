// MultiPlatformTouchUtils: the mouse and the device paths over one touch source.
#include "framework/services/MultiPlatformTouchUtils.h"

#include <iostream>

#include "framework/services/ITouchSource.h"

namespace Corvel {

namespace {
// Answers touch queries through one shared source pointer, taking the mouse branch on a mouse host
// and the finger list otherwise. GetTouch reports the raw phase, while GetTouchWithGUI also
// filters it through isObjCovering. That flag is refreshed only by a call that sees a touch begin,
// so callers must poll GetTouchWithGUI on that frame for the later phases to be judged by the
// right answer.
ITouchSource* source = nullptr;
}  // namespace

void MultiPlatformTouchUtils::SetSource(ITouchSource* newSource) {
    source = newSource;
}

ITouchSource* MultiPlatformTouchUtils::Source() {
    return source;
}

void MultiPlatformTouchUtils::Reset() {
    source = nullptr;
    TouchPosition = glm::vec3(0.0f);
    PreviousPosition = glm::vec3(0.0f);
    isObjCovering = false;
}

int MultiPlatformTouchUtils::touchCount() {
    if (!source) return 0;
    // The release frame still counts as one touch, so a loop over touchCount gets to see Ended.
    if (source->IsMouseHost())
        return source->MouseButtonHeld() || source->MouseButtonDown() || source->MouseButtonUp()
                   ? 1
                   : 0;
    return source->TouchCount();
}

TouchInfo MultiPlatformTouchUtils::GetTouch(int index) {
    if (!source) return TouchInfo::None;
    if (source->IsMouseHost()) {
        // Down is tested before held, so a frame that reports both reads as Began. The index plays
        // no part on a mouse host.
        if (source->MouseButtonDown()) return TouchInfo::Began;
        if (source->MouseButtonHeld()) return TouchInfo::Moved;
        if (source->MouseButtonUp()) return TouchInfo::Ended;
        return TouchInfo::None;
    }
    if (index < 0 || index >= source->TouchCount()) return TouchInfo::None;
    return source->GetTouch(index).phase;
}

glm::vec3 MultiPlatformTouchUtils::GetTouchPosition(int index) {
    if (!source) return glm::vec3(0.0f);
    if (source->IsMouseHost()) {
        // Without a touch the result is zero and PreviousPosition keeps its last value. Otherwise
        // the read itself updates that field, and the device path below updates TouchPosition
        // instead.
        if (GetTouch(index) == TouchInfo::None) return glm::vec3(0.0f);
        const glm::vec2 mouse = source->MousePosition();
        PreviousPosition = glm::vec3(mouse.x, mouse.y, 0.0f);
        return PreviousPosition;
    }
    if (index < 0 || index >= source->TouchCount()) return glm::vec3(0.0f);
    const glm::vec2 at = source->GetTouch(index).position;
    TouchPosition = glm::vec3(at.x, at.y, 0.0f);
    return TouchPosition;
}

TouchInfo MultiPlatformTouchUtils::GetTouchWithGUI(int index) {
    if (!source) return TouchInfo::None;
    if (source->IsMouseHost()) {
        if (source->MouseButtonDown()) {
            // The flag must be sampled before the next line reads it, or the press would be judged
            // by the previous touch's answer.
            checkObjCovering(-1);
            return isObjCovering ? TouchInfo::None : TouchInfo::Began;
        }
        if (source->MouseButtonHeld()) return isObjCovering ? TouchInfo::None : TouchInfo::Moved;
        if (source->MouseButtonUp()) return isObjCovering ? TouchInfo::None : TouchInfo::Ended;
        return TouchInfo::None;
    }
    if (index < 0 || index >= source->TouchCount()) return TouchInfo::None;
    const ITouchSource::Touch touch = source->GetTouch(index);
    // The HUD is asked about the finger itself, whatever its place in the list.
    if (touch.phase == TouchInfo::Began) checkObjCovering(touch.fingerId);
    return isObjCovering ? TouchInfo::None : touch.phase;
}

void MultiPlatformTouchUtils::checkObjCovering(int fingerId) {
    bool answered = false;
    // With no source, answered stays false, so this case takes the same path as a failed hit test.
    const bool over = source ? source->IsPointerOverUI(fingerId, answered) : false;
    if (!answered) {
        std::cerr << "touch: the UI hit test failed (there is no UI to ask)\n"
                  << "touch: the touch is handled as not covered by the UI\n";
        isObjCovering = false;
        return;
    }
    isObjCovering = over;
}

}  // namespace Corvel
