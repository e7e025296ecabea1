// MouseTouchSource: the HUD is offered the button before the game reads it, as with the
// headless touch screen.
#include "app/MouseTouchSource.h"

#include "platform/ui/UIHitTest.h"

void MouseTouchSource::BeginFrame(Scene& frameScene, const Frame& frame) {
    if (scene != &frameScene) pointer.Cancel();
    scene = &frameScene;
    current = frame;
    if (current.down) pointer.Down(frameScene, current.position);
    if (current.up) pointer.Up(frameScene, current.position);
}

void MouseTouchSource::Clear() {
    pointer.Cancel();
    current = Frame{};
}

bool MouseTouchSource::IsPointerOverUI(int, bool& answered) const {
    answered = scene != nullptr;
    return scene && UIHitTest::IsPointerOverUI(*scene, current.position);
}
