// UIPointer: routes one pointer (a finger or the mouse) to the UI buttons. Down presses
// the button under it; up releases that button and clicks it if the pointer is still
// over it. The input host keeps one per pointer and calls Cancel when a scene goes away.
#pragma once

#include <glm/glm.hpp>

class Scene;
class UIButton;

class UIPointer {
public:
    // Returns the pressed button, or nullptr when the pointer is not over one.
    UIButton* Down(const Scene& scene, glm::vec2 pixel);
    // Releases the pressed button (if it still belongs to the scene) and clicks it when the
    // pointer is still over it. Returns whether a click happened.
    bool Up(const Scene& scene, glm::vec2 pixel);
    // Forgets the pressed button without any callback.
    void Cancel() { pressed = nullptr; }
    UIButton* Pressed() const { return pressed; }

private:
    UIButton* pressed = nullptr;
};
