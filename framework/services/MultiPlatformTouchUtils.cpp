// MultiPlatformTouchUtils: the mouse and the device paths over one touch source.
#include "framework/services/MultiPlatformTouchUtils.h"

#include <array>
#include <iostream>

#include "framework/services/ITouchSource.h"

namespace Corvel {

namespace {
ITouchSource* source = nullptr;

// The HUD's answer for one finger down (or the mouse), from its begin.
struct Covering {
    int fingerId = 0;
    bool used = false;
    bool covered = false;
};
// One entry per finger a device lists, plus the mouse; entries of lifted fingers are reused.
std::array<Covering, 11> coverings{};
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
    coverings = {};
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
            checkObjCovering(-1);
            return IsCovering(-1) ? TouchInfo::None : TouchInfo::Began;
        }
        if (source->MouseButtonHeld()) return IsCovering(-1) ? TouchInfo::None : TouchInfo::Moved;
        if (source->MouseButtonUp()) return IsCovering(-1) ? TouchInfo::None : TouchInfo::Ended;
        return TouchInfo::None;
    }
    if (index < 0 || index >= source->TouchCount()) return TouchInfo::None;
    const ITouchSource::Touch touch = source->GetTouch(index);
    // The HUD is asked about the finger itself, whatever its place in the list, and the
    // answer stays with that finger.
    if (touch.phase == TouchInfo::Began) checkObjCovering(touch.fingerId);
    return IsCovering(touch.fingerId) ? TouchInfo::None : touch.phase;
}

bool MultiPlatformTouchUtils::IsCovering(int fingerId) {
    for (const Covering& entry : coverings)
        if (entry.used && entry.fingerId == fingerId) return entry.covered;
    return true;
}

// A finger's entry lives while it is down. At a begin, entries of fingers the device no
// longer lists are let go first, so the table never fills up with lifted fingers.
void MultiPlatformTouchUtils::Keep(int fingerId, bool covered) {
    const bool mouse = source && source->IsMouseHost();
    auto listed = [&](int id) {
        if (!source || mouse) return false;
        for (int i = 0; i < source->TouchCount(); ++i)
            if (source->GetTouch(i).fingerId == id) return true;
        return false;
    };
    Covering* own = nullptr;
    Covering* free = nullptr;
    for (Covering& entry : coverings) {
        if (entry.used && entry.fingerId != fingerId && !listed(entry.fingerId)) entry.used = false;
        if (entry.used && entry.fingerId == fingerId)
            own = &entry;
        else if (!entry.used && !free)
            free = &entry;
    }
    Covering* slot = own ? own : free;
    if (!slot) slot = &coverings[0];  // more fingers down than entries: the first gives way
    *slot = Covering{fingerId, true, covered};
}

void MultiPlatformTouchUtils::checkObjCovering(int fingerId) {
    bool answered = false;
    const bool over = source ? source->IsPointerOverUI(fingerId, answered) : false;
    if (!answered) {
        std::cerr << "touch: the UI hit test failed (there is no UI to ask)\n"
                  << "touch: the touch is handled as not covered by the UI\n";
        isObjCovering = false;
    } else {
        isObjCovering = over;
    }
    Keep(fingerId, isObjCovering);
}

}  // namespace Corvel
