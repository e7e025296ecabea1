// Mesh: a triangle mesh made at run time (a net's path drawn as a ribbon): positions,
// normals, texture coordinates and triangles as index triples, with its local bounds.
// The arrays are public so that a generator can refill them in place: Clear keeps their
// storage, so refilling a mesh of the same size allocates nothing.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Bounds.h"

class Mesh {
public:
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<int> triangles;  // three vertex indices per triangle
    Bounds bounds;               // in the mesh's own space

    // Empties every array (keeping its storage) and the bounds.
    void Clear();
    // The box around the vertices; an empty box at the origin without any.
    void RecalculateBounds();
    // Each vertex's normal from the triangles around it, weighted by their areas; a
    // vertex in no triangle (or only in ones of no area) gets the zero vector. Triangles
    // naming a vertex that does not exist are passed over.
    void RecalculateNormals();
};
