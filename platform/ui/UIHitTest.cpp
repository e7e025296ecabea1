// UIHitTest: one depth-first walk over the UI trees in drawing order, keeping the last
// hit of the highest sorting order; nothing is allocated once the scene's shape is known.
// Only an object with a rectangle can be hit, so the walk leaves out the subtrees that
// hold none (the whole 3D world): which do is kept per scene and found again only when an
// object, a rectangle or a parent changes.
#include "platform/ui/UIHitTest.h"

#include <cstdint>
#include <vector>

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

// By object index: whether the object or one below it has a rectangle.
struct HoldsRect {
    std::uint64_t hierarchy = ~std::uint64_t{0};
    std::uint64_t rects = ~std::uint64_t{0};
    std::size_t objects = ~std::size_t{0};
    std::vector<char> below;
};

const std::vector<char>& RectHolders(const Scene& scene) {
    HoldsRect& state = scene.FacilityState<HoldsRect>();
    const auto& rects = scene.Tracked<RectTransform>(Scene::Tracking::AllObjects);
    const std::uint64_t version = scene.TrackedVersion<RectTransform>(Scene::Tracking::AllObjects);
    if (version == state.rects && scene.HierarchyVersion() == state.hierarchy &&
        scene.Objects().size() == state.objects)
        return state.below;
    state.below.assign(scene.Objects().size(), 0);
    for (const Behaviour* b : rects)
        for (const Transform* t = &b->sceneObject()->transform(); t; t = t->parent()) {
            char& holds = state.below[t->sceneObject()->IndexInScene()];
            if (holds) break;  // and so do its parents
            holds = 1;
        }
    state.rects = version;
    state.hierarchy = scene.HierarchyVersion();
    state.objects = scene.Objects().size();
    return state.below;
}

void Walk(const SceneObject& object, glm::vec2 pixel, int order, Best& best,
          const std::vector<char>& holdsRect) {
    if (!holdsRect[object.IndexInScene()]) return;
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
        Walk(*child->sceneObject(), pixel, order, best, holdsRect);
}
}  // namespace

UIGraphic* UIHitTest::GraphicAt(const Scene& scene, glm::vec2 pixel) {
    if (scene.isTemplateStore) return nullptr;
    Best best;
    const std::vector<char>& holdsRect = RectHolders(scene);
    for (auto& object : scene.Objects()) {
        if (object->transform().parent() || !holdsRect[object->IndexInScene()]) continue;
        const Canvas* canvas = object->GetComponent<Canvas>();
        Walk(*object, pixel, canvas ? canvas->sortingOrder : 0, best, holdsRect);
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
