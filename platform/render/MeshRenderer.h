// MeshRenderer: draws a simple shape in a flat colour, sized and offset in the object's
// local space. The game's look is built from these until real meshes arrive.
#pragma once

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"

class MeshRenderer : public Renderer {
public:
    enum class Shape { Box, Sphere, Capsule, Cylinder, Plane, Cone };

    Shape shape = Shape::Box;
    glm::vec4 color{1.0f};
    glm::vec3 size{1.0f};    // full extent along local x, y, z
    glm::vec3 offset{0.0f};  // centre in local space

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("shape", shape);
        v("color", color);
        v("size", size);
        v("offset", offset);
    }

    Bounds WorldBounds() const override;
};
