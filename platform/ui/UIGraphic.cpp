// UIGraphic: colour as drawn.
#include "platform/ui/UIGraphic.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

// Works on a copy, so the stored color keeps its own alpha between calls.
glm::vec4 UIGraphic::EffectiveColor() const {
    glm::vec4 c = color;
    if (const SceneObject* o = sceneObject()) c.w *= CanvasGroup::EffectiveAlpha(*o);
    return c;
}
