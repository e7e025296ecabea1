// SplineMeshGenerator: rings by distance along a path, the ribbon's width and height,
// vertex and triangle counts, normals facing up, and paths that would hang or blow up.
#include "framework/services/SplineMeshGenerator.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/services/SplineMeshComponent.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

using namespace Corvel;

namespace {

constexpr float kEps = 1e-4f;

// A straight open path along +z from z = 0 to z = 4 (control point halfway, so distance
// maps onto z exactly), 4 long; its last node has no segment of its own.
class SplineRibbon : public ::testing::Test {
protected:
    void SetUp() override {
        Transform* start = Point("Start", {0, 0, 0});
        Transform* control = Point("Control", {0, 0, 2});
        Transform* end = Point("End", {0, 0, 4});
        spline.nodes = {SplineNode{start, control, 4.0f}, SplineNode{end, end, 0.0f}};
        spline.totalDistance = 4.0f;
    }

    Transform* Point(const char* name, glm::vec3 at) {
        SceneObject* o = scene.CreateObject(name);
        o->transform().SetPosition(at);
        return &o->transform();
    }

    Scene scene{"Spline"};
    SplineMeshComponent spline;
    SplineMeshGenerator generator;
    Mesh mesh;
};

TEST_F(SplineRibbon, RingsFallEveryDensityAndOnceAtTheEnd) {
    struct Case {
        float density;
        std::size_t rings;
        const char* what;
    };
    const Case cases[] = {
        {1.0f, 5, "0, 1, 2, 3 and the end, which the last step reaches exactly"},
        {0.5f, 9, "every half unit"},
        {1.5f, 4, "0, 1.5, 3 and the end"},
        {10.0f, 2, "a density longer than the path gives its two ends"},
        {0.0f, 2, "no density: the two ends, not an endless walk"},
        {-1.0f, 2, "a negative density: the same"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spline.splineDensity = c.density;
        generator.GenerateMeshData(spline, mesh);
        // The default shape has two keys: two vertices per ring, two triangles per step.
        EXPECT_EQ(mesh.vertices.size(), 2 * c.rings);
        EXPECT_EQ(mesh.triangles.size(), 6 * (c.rings - 1));
        EXPECT_NEAR(mesh.vertices.back().z, 4.0f, kEps) << "the last ring is the path's end";
    }
}

TEST_F(SplineRibbon, AFlatStripIsAsWideAsTheSplineAndFacesUp) {
    spline.splineDensity = 1.0f;
    spline.splineWidth = 2.0f;
    generator.GenerateMeshData(spline, mesh);
    ASSERT_EQ(mesh.vertices.size(), 10u);
    for (std::size_t ring = 0; ring < 5; ++ring) {
        SCOPED_TRACE(ring);
        const glm::vec3 left = mesh.vertices[2 * ring], right = mesh.vertices[2 * ring + 1];
        EXPECT_NEAR(left.x, -1.0f, kEps);
        EXPECT_NEAR(right.x, 1.0f, kEps);
        EXPECT_NEAR(left.z, static_cast<float>(ring), kEps) << "rings by distance along z";
        EXPECT_NEAR(left.y, 0.0f, kEps);
        EXPECT_EQ(mesh.uv[2 * ring], glm::vec2(-0.5f, 0.5f));
        EXPECT_EQ(mesh.uv[2 * ring + 1], glm::vec2(0.5f, 0.5f));
    }
    // The first step's two triangles, in the winding that faces +y.
    EXPECT_EQ(std::vector<int>(mesh.triangles.begin(), mesh.triangles.begin() + 6),
              (std::vector<int>{0, 2, 1, 2, 3, 1}));
    for (const glm::vec3& n : mesh.normals) {
        EXPECT_NEAR(n.x, 0.0f, kEps);
        EXPECT_NEAR(n.y, 1.0f, kEps);
        EXPECT_NEAR(n.z, 0.0f, kEps);
    }
    EXPECT_NEAR(mesh.bounds.Min().x, -1.0f, kEps);
    EXPECT_NEAR(mesh.bounds.Max().x, 1.0f, kEps);
    EXPECT_NEAR(mesh.bounds.Max().z, 4.0f, kEps);
}

// A ridge: three keys, the middle one raised and scaled by the height; a ring of three
// vertices makes two edges, so four triangles per step.
TEST_F(SplineRibbon, TheShapeCurveGivesTheProfile) {
    spline.shape = AnimationCurve();
    spline.shape.AddKey(0.0f, 0.0f);
    spline.shape.AddKey(0.5f, 1.0f);
    spline.shape.AddKey(1.0f, 0.0f);
    spline.splineWidth = 3.0f;
    spline.splineHeight = 2.0f;
    spline.splineDensity = 2.0f;
    generator.GenerateMeshData(spline, mesh);
    ASSERT_EQ(mesh.vertices.size(), 9u);  // rings at 0, 2 and 4
    EXPECT_EQ(mesh.triangles.size(), 2u * 4u * 3u);
    EXPECT_NEAR(mesh.vertices[3].x, -1.5f, kEps);
    EXPECT_NEAR(mesh.vertices[4].x, 0.0f, kEps);
    EXPECT_NEAR(mesh.vertices[4].y, 2.0f, kEps);
    EXPECT_NEAR(mesh.vertices[4].z, 2.0f, kEps);
    EXPECT_NEAR(mesh.vertices[5].x, 1.5f, kEps);
    EXPECT_NEAR(mesh.bounds.Max().y, 2.0f, kEps);
}

TEST_F(SplineRibbon, RingsTurnWithThePath) {
    // Both nodes turned a quarter about y: the profile's x runs along -z.
    const glm::quat quarter = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    spline.nodes[0].nodeTransform->SetRotation(quarter);
    spline.nodes[1].nodeTransform->SetRotation(quarter);
    SplineLoopSet profile;
    profile.positions = {{-1, 0, 0}, {1, 0, 0}};
    profile.normals = {{0, 1, 0}, {0, 1, 0}};
    profile.uvs = {{-0.5f, 0.5f}, {0.5f, 0.5f}};
    const SplineLoopSet ring =
        SplineMeshGenerator::CalculateLoopSetPosition(profile, {5, 1, 0}, quarter);
    EXPECT_NEAR(ring.positions[0].x, 5.0f, kEps);
    EXPECT_NEAR(ring.positions[0].z, 1.0f, kEps);
    EXPECT_NEAR(ring.positions[1].z, -1.0f, kEps);
    EXPECT_NEAR(ring.positions[1].y, 1.0f, kEps);
    EXPECT_EQ(ring.uvs, profile.uvs);

    spline.splineDensity = 2.0f;
    const auto& rings = generator.CalculateAllLoopSet(spline, profile);
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_NEAR(rings[1].positions[0].z, 3.0f, kEps) << "2 along the path, then 1 across";
    EXPECT_NEAR(rings[1].positions[1].z, 1.0f, kEps);
}

TEST_F(SplineRibbon, DegeneratePathsGiveSmallMeshesWithoutFailing) {
    struct Case {
        const char* what;
        float total;
        int keys;
        bool nodes;
        std::size_t vertices;
        std::size_t indices;
    };
    const Case cases[] = {
        {"a path of no length: one ring, nothing to join", 0.0f, 2, true, 2, 0},
        {"a shape of one key: a line of points", 4.0f, 1, true, 5, 0},
        {"a shape without keys: rings of nothing", 4.0f, 0, true, 0, 0},
        {"a path without nodes: every ring at the origin", 4.0f, 2, false, 10, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SplineMeshComponent path = spline;
        path.totalDistance = c.total;
        path.splineDensity = 1.0f;
        path.shape = AnimationCurve();
        for (int k = 0; k < c.keys; ++k) path.shape.AddKey(static_cast<float>(k), 0.0f);
        if (!c.nodes) path.nodes.clear();
        Mesh built;
        generator.GenerateMeshData(path, built);
        EXPECT_EQ(built.vertices.size(), c.vertices);
        EXPECT_EQ(built.normals.size(), c.vertices);
        EXPECT_EQ(built.uv.size(), c.vertices);
        EXPECT_EQ(built.triangles.size(), c.indices);
    }
}

// A density far below the path's length stops at the ring limit, ending at the end.
TEST_F(SplineRibbon, ATinyDensityIsHeldToTheRingLimit) {
    spline.splineDensity = 1e-7f;
    generator.GenerateMeshData(spline, mesh);
    EXPECT_LE(mesh.vertices.size(), 2 * SplineMeshGenerator::MaxRings);
    EXPECT_NEAR(mesh.vertices.back().z, 4.0f, kEps);
}

// Regenerating a moved path of the same size refills the mesh in place.
TEST_F(SplineRibbon, RegeneratingTheSameSizeKeepsTheMeshStorage) {
    spline.splineDensity = 0.5f;
    generator.GenerateMeshData(spline, mesh);
    const glm::vec3* vertices = mesh.vertices.data();
    const int* triangles = mesh.triangles.data();
    spline.nodes[1].nodeTransform->SetPosition({1, 0, 4});
    generator.GenerateMeshData(spline, mesh);
    EXPECT_EQ(mesh.vertices.data(), vertices);
    EXPECT_EQ(mesh.triangles.data(), triangles);
    EXPECT_GT(mesh.vertices.back().x, 0.5f) << "the moved end is in the new mesh";
}

}  // namespace
