// UILayout: a depth-first walk from the roots. Inactive objects are laid out too, so an
// element shown later is already where it belongs.
#include "platform/ui/UILayout.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
void LayoutTree(SceneObject& object) {
    if (auto* canvas = object.GetComponent<Canvas>())
        canvas->Place();
    else if (auto* rect = object.GetComponent<RectTransform>())
        rect->Layout();
    for (auto* child : object.transform().children()) LayoutTree(*child->sceneObject());
}
}  // namespace

void UILayout::Run(Scene& scene) {
    if (scene.isTemplateStore) return;
    for (auto& object : scene.Objects())
        if (!object->transform().parent()) LayoutTree(*object);
}
