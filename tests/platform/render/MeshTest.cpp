// Mesh: normals from triangles (weighted by area, safe against bad indices), bounds, and
// a Clear that keeps the storage a refill reuses.
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

namespace {

TEST(Mesh, NormalsComeFromTheTrianglesAroundEachVertex) {
    Mesh mesh;
    // A floor triangle facing up (area 2) and a wall facing +z (area 0.5) sharing
    // vertex 0; vertex 5 is in no triangle; the last triple names a missing vertex.
    mesh.vertices = {{0, 0, 0}, {0, 0, -2}, {2, 0, 0}, {1, 0, 0}, {0, 1, 0}, {9, 9, 9}};
    mesh.triangles = {0, 2, 1, 0, 3, 4, 0, 1, 42};
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
    EXPECT_EQ(mesh.normals[1], glm::vec3(0, 1, 0));
    EXPECT_EQ(mesh.normals[3], glm::vec3(0, 0, 1));
    // The shared vertex leans toward the larger face: (0, 4, 1) normalised.
    const glm::vec3 shared = glm::normalize(glm::vec3(0, 4, 1));
    EXPECT_NEAR(mesh.normals[0].y, shared.y, 1e-5f);
    EXPECT_NEAR(mesh.normals[0].z, shared.z, 1e-5f);
    EXPECT_EQ(mesh.normals[5], glm::vec3(0.0f)) << "in no triangle";

    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds.Min(), glm::vec3(0, 0, -2));
    EXPECT_EQ(mesh.bounds.Max(), glm::vec3(9, 9, 9));
}

TEST(Mesh, ClearEmptiesButKeepsStorage) {
    Mesh mesh;
    mesh.vertices.assign(100, glm::vec3(1.0f));
    mesh.triangles.assign(300, 0);
    mesh.RecalculateBounds();
    const auto capacity = mesh.vertices.capacity();
    mesh.Clear();
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(mesh.triangles.empty());
    EXPECT_EQ(mesh.vertices.capacity(), capacity);
    EXPECT_EQ(mesh.bounds.size, glm::vec3(0.0f));
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds.center, glm::vec3(0.0f)) << "no vertices: an empty box at the origin";
}

}  // namespace
