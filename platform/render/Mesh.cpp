// Mesh: bounds and normals derived from the vertices and triangles.
#include "platform/render/Mesh.h"

// Refills and derives mesh data in place. The Recalculate methods read vertices and triangles as
// they stand, so they must be called again after either changes.
void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    triangles.clear();
    bounds = Bounds{};
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds{};
        return;
    }
    glm::vec3 lo = vertices.front(), hi = vertices.front();
    for (const glm::vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds = Bounds::MinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    const auto count = static_cast<long>(vertices.size());
    auto valid = [&](int i) { return i >= 0 && i < count; };
    // Testing t + 2 passes over an incomplete last triple and avoids the unsigned underflow that
    // size() - 2 would give on a short list.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (!valid(a) || !valid(b) || !valid(c)) continue;
        // Twice the triangle's area along its normal, so larger faces weigh more.
        const glm::vec3 face = glm::cross(
            vertices[static_cast<std::size_t>(b)] - vertices[static_cast<std::size_t>(a)],
            vertices[static_cast<std::size_t>(c)] - vertices[static_cast<std::size_t>(a)]);
        normals[static_cast<std::size_t>(a)] += face;
        normals[static_cast<std::size_t>(b)] += face;
        normals[static_cast<std::size_t>(c)] += face;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // Faces of area 1 and 3 add vectors of length 2 and 6 before this scaling; a zero sum is
        // kept, as dividing it would give NaN.
        n = length > 0.0f ? n / length : glm::vec3(0.0f);
    }
}
