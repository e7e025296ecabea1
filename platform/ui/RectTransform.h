// RectTransform: the UI rectangle of a scene object. Its anchors pick a part of the
// parent's rectangle (fractions of its size), sizeDelta adds to that, and the pivot is
// placed anchoredPosition away from the anchors' reference point. A Canvas parent fills
// the screen; a root without a canvas lays out against the screen as if its parent sat
// at the origin.
//
// On a canvas the object's Transform is in pixels, so code may move a UI element either
// way: through anchoredPosition or by setting its transform's position. The layout phase
// reconciles the two once per frame: whichever changed since the last layout wins.
#pragma once

#include <glm/glm.hpp>

#include "platform/math/Rect.h"
#include "platform/scene/Behaviour.h"

class RectTransform : public Behaviour {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    template <class V>
    void Fields(V& v) {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
    }

    // The rectangle's size in its own units (a canvas: the screen in canvas units).
    glm::vec2 Size() const;
    // The rectangle in the object's local space, around its pivot.
    Rect LocalRect() const;
    // Screen pixels: the box around the four corners.
    Rect ScreenRect() const;
    // The same with the local rectangle already known, as a walk down the tree knows it.
    Rect ScreenRectOf(const Rect& local) const;
    // Corners in world (pixel) space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(glm::vec3 corners[4]) const;
    // Exact for scaled and turned rectangles, edges included.
    bool ContainsScreenPoint(glm::vec2 pixel) const;

    // Moves the pivot at once (the transform follows without waiting for the layout).
    void SetAnchoredPosition(glm::vec2 position);
    // Fills the parent: anchors at the corners, no size delta, centred.
    void Stretch();

    // One layout step: reconciles anchoredPosition with the transform and writes the
    // transform's local position. Parents first; the UI layout phase calls it.
    void Layout();
    // The same with the parent's rectangle (in the parent's local space) already known, as
    // the layout phase knows it walking down the tree.
    void LayoutIn(const Rect& parent);
    // LocalRect for that parent rectangle; not for a canvas's own object.
    Rect LocalRectIn(const Rect& parent) const;

private:
    // The parent's rectangle in the parent's local space.
    Rect ParentRect() const;
    glm::vec2 AnchorReference(const Rect& parent) const;

    // What the last layout step saw; when all of it is as it was, a step would write what
    // is already there and is skipped.
    bool laidOut = false;
    glm::vec2 lastLocal{0.0f};
    glm::vec2 lastAnchored{0.0f};
    Rect lastParent;
    glm::vec2 lastAnchorMin{0.0f};
    glm::vec2 lastAnchorMax{0.0f};
    glm::vec2 lastPivot{0.0f};
};
