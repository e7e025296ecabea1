// MergedShapeMesh: the welded unit shapes are made once per process and shared.
#include "tools/MergedShapeMesh.h"

#include <array>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/draw/ShapeMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

// Walks depth first, a parent's renderers before its children's, and this order fixes the vertex
// order of the merged mesh. An inactive object ends the walk for its whole subtree.
void Collect(const SceneObject& object, std::vector<const MeshRenderer*>& out) {
    if (!object.ActiveInHierarchy()) return;
    for (auto& b : object.Behaviours())
        if (auto* r = dynamic_cast<const MeshRenderer*>(b.get()); r && r->enabled) out.push_back(r);
    for (const Transform* child : object.transform().children())
        Collect(*child->sceneObject(), out);
}

// The cross product works out to (n.z, 0, -n.x), so a normal of (0, 0, 1) gives (1, 0, 0). It
// shrinks to nothing as the normal nears the up axis, hence the fixed x fallback.
glm::vec3 TangentFor(glm::vec3 n) {
    const glm::vec3 around = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), n);
    return glm::length(around) > 1e-4f ? glm::normalize(around) : glm::vec3(1.0f, 0.0f, 0.0f);
}

// A vector the matrix flattens to zero is returned as it is, since dividing by its length would
// give NaN.
glm::vec3 Direction(const glm::mat3& m, glm::vec3 v) {
    const glm::vec3 d = m * v;
    const float length = glm::length(d);
    return length > 0.0f ? d / length : d;
}

}  // namespace

// Requires shape in 0..ShapeCount-1, which the constructor checks. The returned reference stays
// valid because the static array never resizes.
const MergedShapeMesh::Welded& MergedShapeMesh::WeldedShape(int shape) {
    static std::array<Welded, ShapeMesh::ShapeCount> shapes;
    static std::array<bool, ShapeMesh::ShapeCount> made{};
    Welded& w = shapes[static_cast<std::size_t>(shape)];
    if (made[static_cast<std::size_t>(shape)]) return w;
    made[static_cast<std::size_t>(shape)] = true;
    // Keys on the coordinates rounded to a fine grid: the revolved shapes compute the same
    // ring point twice with rounding differences only.
    using Key = std::tuple<long, long, long, long, long, long>;
    std::map<Key, int> index;
    // At this scale 0.500001 and 0.500004 both become 50000 and share a key.
    auto round = [](float v) { return std::lround(static_cast<double>(v) * 1e5); };
    for (const ShapeMesh::Vertex& v : ShapeMesh::Build(shape).vertices) {
        const Key key{round(v.position.x), round(v.position.y), round(v.position.z),
                      round(v.normal.x),   round(v.normal.y),   round(v.normal.z)};
        // The candidate index is the next free slot. For a key already present, emplace keeps the
        // earlier index, so the triangle reuses that vertex; corners with differing normals stay
        // separate.
        auto [it, added] = index.emplace(key, static_cast<int>(w.positions.size()));
        if (added) {
            w.positions.push_back(v.position);
            w.normals.push_back(v.normal);
            w.tangents.push_back(TangentFor(v.normal));
        }
        w.triangles.push_back(it->second);
    }
    return w;
}

MergedShapeMesh::MergedShapeMesh(const SceneObject& model) : root(&model) {
    std::vector<const MeshRenderer*> renderers;
    Collect(model, renderers);
    for (const MeshRenderer* r : renderers) {
        const int shape = static_cast<int>(r->shape);
        if (shape < 0 || shape >= ShapeMesh::ShapeCount) continue;
        const Welded& w = WeldedShape(shape);
        parts.push_back({r, vertexCount, shape});
        // Welded indices start at zero for each shape, so they shift by the vertices already
        // merged: after a 24-vertex part, index 0 becomes 24.
        for (int t : w.triangles) triangles.push_back(vertexCount + t);
        colors.insert(colors.end(), w.positions.size(), r->color);
        vertexCount += static_cast<int>(w.positions.size());
    }
}

// Reads the root and renderers through the pointers kept at binding, so they must outlive this
// object.
void MergedShapeMesh::BakeMesh(ScratchMesh& out) const {
    out.vertices.resize(static_cast<std::size_t>(vertexCount));
    out.normals.resize(out.vertices.size());
    out.tangents.resize(out.vertices.size());
    out.colors = colors;
    out.triangles = triangles;
    const glm::mat4 toRoot = root->transform().WorldToLocalMatrix();
    for (const Part& part : parts) {
        const MeshRenderer& r = *part.renderer;
        glm::mat4 m = toRoot * r.transform()->LocalToWorldMatrix();
        // Applied to a vertex, the scale acts first, then the offset, so the offset isn't
        // multiplied by the size.
        m = glm::translate(m, r.offset);
        m = glm::scale(m, ShapeMesh::ScaleFor(r.shape, r.size));
        const glm::mat3 direction(m);
        // Keeps normals perpendicular under uneven scale: with scale (2, 1, 1), (1, 1, 0) turns
        // into (0.5, 1, 0) before Direction normalises it.
        const glm::mat3 normal = glm::transpose(glm::inverse(direction));
        const Welded& w = WeldedShape(part.shape);
        for (std::size_t i = 0; i < w.positions.size(); ++i) {
            const auto at = static_cast<std::size_t>(part.firstVertex) + i;
            out.vertices[at] = glm::vec3(m * glm::vec4(w.positions[i], 1.0f));
            out.normals[at] = Direction(normal, w.normals[i]);
            out.tangents[at] = Direction(direction, w.tangents[i]);
        }
    }
}
