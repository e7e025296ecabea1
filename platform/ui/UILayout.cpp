// UILayout: inactive objects are laid out too, so an element shown later is already where
// it belongs. The order among elements that are not parent and child does not matter:
// each reads only its parent's rectangle and writes only its own transform.
#include "platform/ui/UILayout.h"

#include <algorithm>

#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void UILayout::Rebuild(const Scene& scene, State& state) {
    const auto& canvases = scene.Tracked<Canvas>(Scene::Tracking::AllObjects);
    const auto& rects = scene.Tracked<RectTransform>(Scene::Tracking::AllObjects);
    auto& elements = state.elements;
    auto& elementOf = state.elementOf;
    elements.clear();
    elementOf.assign(scene.Objects().size(), -1);

    // Every object with a canvas or a rectangle once, with the first of each it has.
    auto add = [&](SceneObject* object) -> State::Element& {
        int& at = elementOf[object->IndexInScene()];
        if (at < 0) {
            at = static_cast<int>(elements.size());
            elements.push_back({object, nullptr, nullptr, -1, Rect{}});
        }
        return elements[static_cast<std::size_t>(at)];
    };
    for (Behaviour* b : canvases) {
        State::Element& e = add(b->sceneObject());
        if (!e.canvas) e.canvas = static_cast<Canvas*>(b);
    }
    for (Behaviour* b : rects) {
        State::Element& e = add(b->sceneObject());
        if (!e.rect) e.rect = static_cast<RectTransform*>(b);
    }
    for (auto& e : elements) {
        const Transform* parent = e.object->transform().parent();
        e.parent = parent ? elementOf[parent->sceneObject()->IndexInScene()] : -1;
    }

    // Parents first: by the number of element ancestors, a stable sort so siblings keep
    // their order.
    auto& depth = state.depth;
    depth.assign(elements.size(), -1);
    int deepest = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        int d = 0;
        for (int at = elements[i].parent; at >= 0;
             at = elements[static_cast<std::size_t>(at)].parent)
            ++d;
        depth[i] = d;
        deepest = std::max(deepest, d);
    }
    auto& sorted = state.sorted;
    sorted.clear();
    for (int d = 0; d <= deepest; ++d)
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (depth[i] == d) {
                elementOf[elements[i].object->IndexInScene()] = static_cast<int>(sorted.size());
                sorted.push_back(elements[i]);
            }
    for (auto& e : sorted) {
        const Transform* parent = e.object->transform().parent();
        e.parent = parent ? elementOf[parent->sceneObject()->IndexInScene()] : -1;
    }
    std::swap(elements, sorted);
}

void UILayout::Run(Scene& scene) {
    if (scene.isTemplateStore) return;
    State& state = scene.FacilityState<State>();
    const std::uint64_t rects = scene.TrackedVersion<RectTransform>(Scene::Tracking::AllObjects);
    const std::uint64_t canvases = scene.TrackedVersion<Canvas>(Scene::Tracking::AllObjects);
    if (rects != state.rects || canvases != state.canvases ||
        scene.HierarchyVersion() != state.hierarchy) {
        Rebuild(scene, state);
        // Building the lists may have bumped their versions.
        state.rects = scene.TrackedVersion<RectTransform>(Scene::Tracking::AllObjects);
        state.canvases = scene.TrackedVersion<Canvas>(Scene::Tracking::AllObjects);
        state.hierarchy = scene.HierarchyVersion();
    }

    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width),
                      static_cast<float>(Screen::height)};
    for (auto& e : state.elements) {
        if (e.canvas) {
            e.canvas->Place();
            const glm::vec2 size = e.canvas->Size();
            e.local = {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
            continue;
        }
        const Rect& parent =
            e.parent >= 0 ? state.elements[static_cast<std::size_t>(e.parent)].local : screen;
        e.rect->LayoutIn(parent);
        e.local = e.rect->LocalRectIn(parent);
    }
}
