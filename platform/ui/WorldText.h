// WorldText: text placed in the 3D world at its scene object (lock prices), facing the
// way the object faces. fontSize is in world units per line.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/ui/TextAnchor.h"

class WorldText : public Behaviour {
public:
    std::string text;
    float fontSize = 1.0f;
    glm::vec4 color{1.0f};
    TextAnchor alignment = TextAnchor::MiddleCenter;

    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("fontSize", fontSize);
        v("color", color);
        v("alignment", alignment);
    }
};
