// SplineLoopSet: one cross-section ring of a spline's ribbon: positions, normals and
// texture coordinates, the three of the same length.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace Corvel {

struct SplineLoopSet {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
};

}  // namespace Corvel
