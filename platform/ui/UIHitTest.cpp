// UIHitTest: one depth-first walk over the UI trees in drawing order, keeping the last
// hit of the highest sorting order; nothing is allocated.
#include "platform/ui/UIHitTest.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphic.h"

namespace {
struct Best {
    UIGraphic* graphic = nullptr;
    int order = 0;
};

void Walk(const SceneObject& object, glm::vec2 pixel, int order, Best& best) {
    if (!object.ActiveSelf()) return;
    if (auto* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->enabled) return;  // a disabled canvas draws nothing
    }
    if (auto* rect = object.GetComponent<RectTransform>()) {
        for (auto& b : object.Behaviours()) {
            auto* g = BehaviourTypes::Cast<UIGraphic>(b.get());
            if (!g || !g->enabled || !g->raycastTarget) continue;
            if (!rect->ContainsScreenPoint(pixel)) break;
            if (!CanvasGroup::EffectiveBlocksRaycasts(object)) break;
            if (!best.graphic || order >= best.order) best = {g, order};
            break;
        }
    }
    for (auto* child : object.transform().children())
        Walk(*child->sceneObject(), pixel, order, best);
}
}  // namespace

UIGraphic* UIHitTest::GraphicAt(const Scene& scene, glm::vec2 pixel) {
    if (scene.isTemplateStore) return nullptr;
    Best best;
    for (auto& object : scene.Objects()) {
        if (object->transform().parent()) continue;
        const Canvas* canvas = object->GetComponent<Canvas>();
        Walk(*object, pixel, canvas ? canvas->sortingOrder : 0, best);
    }
    return best.graphic;
}

bool UIHitTest::IsPointerOverUI(const Scene& scene, glm::vec2 pixel) {
    return GraphicAt(scene, pixel) != nullptr;
}

UIButton* UIHitTest::ButtonAt(const Scene& scene, glm::vec2 pixel) {
    UIGraphic* top = GraphicAt(scene, pixel);
    if (!top) return nullptr;
    for (const Transform* t = &top->sceneObject()->transform(); t; t = t->parent())
        if (auto* button = t->sceneObject()->GetComponent<UIButton>(); button && button->enabled)
            return button;
    return nullptr;
}
