// UIPointer: a pressed button is looked up in the scene again before it is touched, so a
// pointer held across a scene change never reaches a destroyed button.
#include "platform/ui/UIPointer.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIHitTest.h"

namespace {
bool BelongsTo(const Scene& scene, const UIButton* button) {
    for (auto& object : scene.Objects())
        for (auto& b : object->Behaviours())
            if (b.get() == button) return true;
    return false;
}
}  // namespace

UIButton* UIPointer::Down(const Scene& scene, glm::vec2 pixel) {
    if (pressed && BelongsTo(scene, pressed)) pressed->Release();
    pressed = UIHitTest::ButtonAt(scene, pixel);
    if (pressed) pressed->Press();
    return pressed;
}

bool UIPointer::Up(const Scene& scene, glm::vec2 pixel) {
    UIButton* button = pressed;
    pressed = nullptr;
    if (!button || !BelongsTo(scene, button)) return false;
    button->Release();
    if (UIHitTest::ButtonAt(scene, pixel) != button || !button->IsInteractable()) return false;
    button->Click();
    return true;
}
