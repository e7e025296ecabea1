// MergedShapeMesh: "the skinned mesh" of a model built from simple shapes. Bound to a
// model's root, it takes every MeshRenderer in the tree (enabled, on active objects, as
// the model is bound) and merges their shapes into one indexed mesh in the root's own
// space, so an animator moving the children changes the shape and nothing else: the
// vertex order and the triangles are fixed at binding, every pose gives the same count.
//
// Each shape's triangles are welded where position and normal agree, which keeps a round
// shape at one vertex per ring point rather than three per triangle. Tangents point along
// the surface around the shape's up axis (x where the normal is up or down) and turn with
// the pose as directions do; normals turn by the inverse transpose.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "tools/ScratchMesh.h"

class MeshRenderer;
class SceneObject;

class MergedShapeMesh {
public:
    explicit MergedShapeMesh(const SceneObject& root);

    int VertexCount() const { return vertexCount; }
    int RendererCount() const { return static_cast<int>(parts.size()); }
    // The shape at the current pose of the tree.
    void BakeMesh(ScratchMesh& out) const;

private:
    struct Part {
        const MeshRenderer* renderer;
        int firstVertex;
        int shape;
    };
    struct Welded {
        std::vector<glm::vec3> positions, normals, tangents;
        std::vector<int> triangles;
    };
    static const Welded& WeldedShape(int shape);

    const SceneObject* root;
    std::vector<Part> parts;
    std::vector<int> triangles;
    std::vector<glm::vec4> colors;
    int vertexCount = 0;
};
