// MouseTouchSource: the mouse of a development host as the game's one touch. Each frame
// the window's button and cursor come in; the HUD's buttons see them first (press on the
// button going down, release and click on it coming up), then the touch utilities read
// them as a host's mouse: down is Began, held is Moved, up is Ended. The arrow keys and
// the wheel stand in for a pinch.
#pragma once

#include <glm/glm.hpp>

#include "framework/services/ITouchSource.h"
#include "platform/ui/UIPointer.h"

class Scene;

class MouseTouchSource : public Corvel::ITouchSource {
public:
    struct Frame {
        bool down = false;
        bool held = false;
        bool up = false;
        glm::vec2 position{0.0f};  // pixels, origin bottom-left
        bool pinchOut = false;     // up arrow
        bool pinchIn = false;      // down arrow
        float wheel = 0.0f;        // notches, positive away from the user
    };

    // The input phase of one frame.
    void BeginFrame(Scene& scene, const Frame& frame);
    // Lets go of a held button without a click (a new scene).
    void Clear();

    bool IsMouseHost() const override { return true; }
    int TouchCount() const override { return 0; }
    Touch GetTouch(int) const override { return Touch{}; }
    bool MouseButtonDown() const override { return current.down; }
    bool MouseButtonHeld() const override { return current.held; }
    bool MouseButtonUp() const override { return current.up; }
    glm::vec2 MousePosition() const override { return current.position; }
    bool PinchOutKeyHeld() const override { return current.pinchOut; }
    bool PinchInKeyHeld() const override { return current.pinchIn; }
    float WheelNotches() const override { return current.wheel; }
    bool IsPointerOverUI(int fingerId, bool& answered) const override;

private:
    Frame current;
    UIPointer pointer;
    const Scene* scene = nullptr;
};
