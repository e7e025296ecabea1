// The unit meshes: closed shapes inside their unit box, unit normals pointing out.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/draw/ShapeMesh.h"

// Builds each mesh by number, the shadow disc included, and checks the limits that instance
// scaling relies on: a mesh that overran its unit box would be drawn larger than its renderer's
// size.
TEST(ShapeMesh, EveryMeshIsTrianglesInsideItsUnitBoxWithOutwardNormals) {
    for (int m = 0; m < ShapeMesh::MeshCount; ++m) {
        SCOPED_TRACE(m);
        const ShapeMesh mesh = ShapeMesh::Build(m);
        ASSERT_FALSE(mesh.vertices.empty());
        EXPECT_EQ(mesh.vertices.size() % 3, 0u);
        const float halfHeight = m == static_cast<int>(MeshRenderer::Shape::Capsule) ? 1.0f : 0.5f;
        for (const auto& v : mesh.vertices) {
            EXPECT_LE(std::fabs(v.position.x), 0.5f + 1e-5f);
            EXPECT_LE(std::fabs(v.position.y), halfHeight + 1e-5f);
            EXPECT_LE(std::fabs(v.position.z), 0.5f + 1e-5f);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            // Out of a shape centred on the origin: never towards the centre.
            if (m != ShapeMesh::ShadowDisc && m != static_cast<int>(MeshRenderer::Shape::Plane)) {
                // The slack allows for rounding where a normal is nearly at right angles to its
                // position. Flat meshes are left out above, as they enclose nothing.
                EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f);
            }
        }
    }
}

TEST(ShapeMesh, SizeScalesTheUnitMeshToTheRenderersExtent) {
    EXPECT_EQ(ShapeMesh::ScaleFor(MeshRenderer::Shape::Box, {1, 2, 3}), glm::vec3(1, 2, 3));
    // The capsule mesh is already two units tall, so height 2 gives a scale of 1. The plane
    // ignores its height of 0 and keeps 1.
    EXPECT_EQ(ShapeMesh::ScaleFor(MeshRenderer::Shape::Capsule, {1, 2, 3}), glm::vec3(1, 1, 3));
    EXPECT_EQ(ShapeMesh::ScaleFor(MeshRenderer::Shape::Plane, {11, 0, 13}), glm::vec3(11, 1, 13));
}
