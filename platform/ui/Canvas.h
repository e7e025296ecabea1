// Canvas: the root of a screen-space UI. It fills the screen; with a reference
// resolution it scales its content so a layout authored for that size fits the actual
// screen: matching width, height or a blend, as matchWidthOrHeight says, or, expanding,
// as large as the whole reference fits inside the screen's safe area (a tall phone, a
// tablet or a turned screen then shows more canvas around the layout, never less).
// Canvases draw and take pointers in sortingOrder, higher on top.
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

class Canvas : public Behaviour {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1 };

    int sortingOrder = 0;
    glm::vec2 referenceResolution{0.0f};  // zero: one canvas unit per pixel
    float matchWidthOrHeight = 0.0f;      // 0 matches the width, 1 the height
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;

    template <class V>
    void Fields(V& v) {
        v("sortingOrder", sortingOrder);
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("screenMatchMode", screenMatchMode);
    }

    // Pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's size in canvas units: the screen divided by the scale factor.
    glm::vec2 Size() const;
    // Puts the canvas's object on the screen's centre, scaled so its units cover the
    // screen. The UI layout phase calls it every frame.
    void Place();

private:
    // The last scale worked out, with what it was worked out from.
    mutable float cachedScale = 1.0f;
    mutable glm::vec2 cachedFor{-1.0f};   // the screen's size
    mutable glm::vec2 cachedSafe{-1.0f};  // the safe area's size
    mutable glm::vec2 cachedReference{0.0f};
    mutable float cachedMatch = 0.0f;
    mutable ScreenMatchMode cachedMode = ScreenMatchMode::MatchWidthOrHeight;
};
