// Bounds: a world axis-aligned box given by its centre and full size, as colliders and
// renderers report it. The game sizes random landing spots from a collider's bounds.
#pragma once

#include <glm/glm.hpp>

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    Bounds() = default;
    Bounds(glm::vec3 center, glm::vec3 size) : center(center), size(size) {}
    static Bounds MinMax(glm::vec3 min, glm::vec3 max);

    glm::vec3 Extents() const { return size * 0.5f; }
    glm::vec3 Min() const { return center - size * 0.5f; }
    glm::vec3 Max() const { return center + size * 0.5f; }
    // Faces included.
    bool Contains(glm::vec3 point) const;
    // Grows the box so that it holds the point / the other box.
    void Encapsulate(glm::vec3 point);
    void Encapsulate(const Bounds& other);
    bool Intersects(const Bounds& other) const;

    // The world bounds of a local box [min, max] under a matrix (all eight corners).
    static Bounds Transformed(const glm::mat4& localToWorld, glm::vec3 localMin,
                              glm::vec3 localMax);
};
