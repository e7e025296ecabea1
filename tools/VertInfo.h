// VertInfo: one vertex of one sample as the baking kernel reads it: position, normal and
// the tangent's x, y, z, tightly packed (the kernel's buffer has a stride of 36 bytes).
#pragma once

#include <glm/glm.hpp>

struct VertInfo {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 tangent;
};
static_assert(sizeof(VertInfo) == 36, "the kernel reads records of nine packed floats");
