// RectTransform: sizes are computed on demand from the anchors up the tree (trees are
// shallow); only the position needs the per-frame reconciliation. The layout phase walks
// down instead and hands each element its parent's rectangle.
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace {
const Canvas* CanvasOn(const SceneObject* object) {
    return object ? object->GetComponent<Canvas>() : nullptr;
}
}  // namespace

Rect RectTransform::ParentRect() const {
    const Transform* t = transform();
    const Transform* parent = t ? t->parent() : nullptr;
    if (parent) {
        if (const Canvas* canvas = CanvasOn(parent->sceneObject())) {
            glm::vec2 size = canvas->Size();
            // Centred on the origin because Place() puts the canvas object at the screen's centre:
            // 800 by 600 units start at (-400, -300).
            return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        }
        // LocalRect() asks for its own parent's rectangle in turn, so this climbs until a canvas
        // or the screen fallback below ends it.
        if (auto* rt = parent->sceneObject()->GetComponent<RectTransform>()) return rt->LocalRect();
    }
    // Also reached when the parent has neither component; ancestors above such a parent are not
    // consulted.
    return {0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

glm::vec2 RectTransform::Size() const {
    if (const Canvas* canvas = CanvasOn(sceneObject())) return canvas->Size();
    Rect parent = ParentRect();
    // Equal anchors cancel the parent's share and leave sizeDelta alone. Anchors 0 and 1 in a
    // parent 400 wide with sizeDelta -20 give 380.
    return parent.Size() * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::LocalRect() const {
    if (const Canvas* canvas = CanvasOn(sceneObject())) {
        glm::vec2 size = canvas->Size();
        return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    }
    return LocalRectIn(ParentRect());
}

Rect RectTransform::LocalRectIn(const Rect& parent) const {
    glm::vec2 size = parent.Size() * (anchorMax - anchorMin) + sizeDelta;
    // Puts the pivot at local zero: a width of 100 with pivot 0.25 runs from -25 to 75.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    glm::vec2 lo = parent.Min() + anchorMin * parent.Size();
    glm::vec2 hi = parent.Min() + anchorMax * parent.Size();
    // The pivot picks the point between the anchors: with anchors 0 and 1, a parent from -200 to
    // 200 and pivot 0.25, it is -100.
    return lo + (hi - lo) * pivot;
}

namespace {
void CornersOf(const Transform* t, const Rect& r, glm::vec3 corners[4]) {
    glm::vec3 local[4] = {{r.x, r.y, 0.0f},
                          {r.x, r.y + r.height, 0.0f},
                          {r.x + r.width, r.y + r.height, 0.0f},
                          {r.x + r.width, r.y, 0.0f}};
    for (int i = 0; i < 4; ++i) corners[i] = t ? t->TransformPoint(local[i]) : local[i];
}
}  // namespace

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
    CornersOf(transform(), LocalRect(), corners);
}

Rect RectTransform::ScreenRect() const {
    return ScreenRectOf(LocalRect());
}

Rect RectTransform::ScreenRectOf(const Rect& local) const {
    glm::vec3 c[4];
    CornersOf(transform(), local, c);
    // Seeded from a real corner; all four are compared because a turn or a negative scale can make
    // any of them the extreme.
    glm::vec2 lo(c[0]), hi(c[0]);
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, glm::vec2(c[i]));
        hi = glm::max(hi, glm::vec2(c[i]));
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 pixel) const {
    const Transform* t = transform();
    glm::vec3 local =
        t ? t->InverseTransformPoint({pixel.x, pixel.y, 0.0f}) : glm::vec3(pixel, 0.0f);
    return LocalRect().Contains(glm::vec2(local));
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    anchoredPosition = position;
    Layout();
}

// Sets the fields only; the transform follows at the next layout step.
void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
    pivot = glm::vec2(0.5f);
    anchoredPosition = glm::vec2(0.0f);
}

void RectTransform::Layout() {
    SceneObject* object = sceneObject();
    if (!object) return;
    if (auto* canvas = object->GetComponent<Canvas>()) {
        canvas->Place();
        return;
    }
    LayoutIn(ParentRect());
}

void RectTransform::LayoutIn(const Rect& parent) {
    SceneObject* object = sceneObject();
    if (!object) return;
    Transform& t = object->transform();
    glm::vec2 local(t.localPosition);
    // sizeDelta is not compared because neither the reference point nor the position written below
    // depends on it.
    if (laidOut && local == lastLocal && anchoredPosition == lastAnchored && parent == lastParent &&
        anchorMin == lastAnchorMin && anchorMax == lastAnchorMax && pivot == lastPivot)
        return;
    glm::vec2 reference = AnchorReference(parent);
    // On the first step, or when both have changed, anchoredPosition wins. Otherwise a moved
    // transform is kept: with the reference at 50 and the transform at 80, anchoredPosition
    // becomes 30.
    if (laidOut && anchoredPosition == lastAnchored && local != lastLocal)
        anchoredPosition = local - reference;  // moved through its transform
    local = reference + anchoredPosition;
    t.localPosition.x = local.x;
    t.localPosition.y = local.y;
    // Taken after the write, so the next step does not mistake this one's own result for a move.
    lastLocal = local;
    lastAnchored = anchoredPosition;
    lastParent = parent;
    lastAnchorMin = anchorMin;
    lastAnchorMax = anchorMax;
    lastPivot = pivot;
    laidOut = true;
}
