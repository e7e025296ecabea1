// UIGraphic: the base of the UI widgets that draw (text, image). It owns their colour
// and whether pointers stop on them (raycastTarget).
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

class UIGraphic : public Behaviour {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }

    // The colour with its alpha multiplied by the canvas groups above it.
    glm::vec4 EffectiveColor() const;
};
