// Sprite: an authored picture for UI images (fish icons). For now it is a name and a
// colour that tints the image; the desktop renderer will add the picture itself.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/content/DataAsset.h"

class Sprite : public DataAsset {
public:
    std::string name;
    glm::vec4 color{1.0f};

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("color", color);
    }
};
