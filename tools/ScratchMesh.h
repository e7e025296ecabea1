// ScratchMesh: the shape a posed model has at one moment, as the bakers collect it: one
// position, normal, tangent and colour per vertex, and triangles over vertex indices that
// stay the same from pose to pose.
#pragma once

#include <vector>

#include <glm/glm.hpp>

struct ScratchMesh {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec3> tangents;
    std::vector<glm::vec4> colors;
    std::vector<int> triangles;

    int VertexCount() const { return static_cast<int>(vertices.size()); }
};
