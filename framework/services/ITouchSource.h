// ITouchSource: the input device behind the touch utilities. A device lists the fingers
// down this frame with their phases; a development host has a mouse instead. The UI hit
// test is asked through here too, so a source decides what "over the HUD" means for it.
#pragma once

#include <glm/glm.hpp>

#include "framework/services/TouchInfo.h"

namespace Corvel {

class ITouchSource {
public:
    struct Touch {
        int fingerId = 0;
        TouchInfo phase = TouchInfo::None;
        glm::vec2 position{0.0f};  // pixels, origin bottom-left
    };

    virtual ~ITouchSource();

    // True for a development host, whose mouse acts as one touch.
    virtual bool IsMouseHost() const = 0;

    // Device: the fingers of this frame, in the order they went down.
    virtual int TouchCount() const = 0;
    virtual Touch GetTouch(int index) const = 0;

    // Development host: the primary button this frame.
    virtual bool MouseButtonDown() const = 0;
    virtual bool MouseButtonHeld() const = 0;
    virtual bool MouseButtonUp() const = 0;
    virtual glm::vec2 MousePosition() const = 0;
    // Development host: the arrow keys that stand in for a pinch (none elsewhere).
    virtual bool PinchOutKeyHeld() const { return false; }
    virtual bool PinchInKeyHeld() const { return false; }
    // Development host: the wheel's notches this frame, positive away from the user.
    virtual float WheelNotches() const { return 0.0f; }

    // Whether the pointer (fingerId, or -1 for the mouse) is over a HUD element. False when
    // the question cannot be answered (no UI to ask); `answered` then stays false.
    virtual bool IsPointerOverUI(int fingerId, bool& answered) const = 0;
};

}  // namespace Corvel
