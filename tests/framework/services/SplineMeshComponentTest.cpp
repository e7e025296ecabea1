// SplineMeshComponent.GetPoint: sampling by distance on open and looped paths, past the
// end, and on broken paths that must not hang or divide by zero.
#include <cmath>

#include <gtest/gtest.h>

#include "framework/services/SplineMeshComponent.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

using namespace Corvel;

namespace {

// Straight segments along +x: nodes at x = 0, 4, 10, control points halfway, so a
// segment's Bézier is linear and the distance maps to x exactly.
class SplinePath : public ::testing::Test {
protected:
    void SetUp() override {
        const float xs[] = {0.0f, 4.0f, 10.0f};
        for (int i = 0; i < 3; ++i) {
            SceneObject* node = scene.CreateObject("Node" + std::to_string(i));
            node->transform().SetPosition({xs[i], 1.0f, 0.0f});
            node->transform().SetRotation(Quaternion::Euler(0.0f, 30.0f * i, 0.0f));
            SceneObject* control = scene.CreateObject("Control" + std::to_string(i));
            const float next = i < 2 ? xs[i + 1] : 0.0f;  // the loop's last segment goes home
            control->transform().SetPosition({(xs[i] + next) / 2.0f, 1.0f, 0.0f});
            spline.nodes.push_back(
                SplineNode{&node->transform(), &control->transform(), std::fabs(next - xs[i])});
        }
        spline.totalDistance = 10.0f;  // open path: the two first segments
    }

    Scene scene{"Spline"};
    SplineMeshComponent spline;
};

TEST_F(SplinePath, OpenPathMapsDistanceOntoItsSegments) {
    struct Case {
        float distance;
        float x;
    };
    for (Case c : {Case{0.0f, 0.0f}, Case{2.0f, 2.0f}, Case{4.0f, 4.0f}, Case{7.0f, 7.0f},
                   Case{9.99f, 9.99f}}) {
        NodePoint p = spline.GetPoint(c.distance, glm::vec3(0.0f));
        EXPECT_NEAR(p.position.x, c.x, 1e-4f) << c.distance;
        EXPECT_NEAR(p.position.y, 1.0f, 1e-5f);
    }
}

TEST_F(SplinePath, OffsetMovesEveryCurvePoint) {
    NodePoint p = spline.GetPoint(2.0f, glm::vec3(0.0f, 0.0f, 3.0f));
    EXPECT_NEAR(p.position.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.position.z, 3.0f, 1e-5f);
}

TEST_F(SplinePath, RotationBlendsBetweenTheSegmentsNodes) {
    NodePoint p = spline.GetPoint(2.0f, glm::vec3(0.0f));
    EXPECT_NEAR(Quaternion::Angle(p.rotation, Quaternion::Euler(0.0f, 15.0f, 0.0f)), 0.0f, 0.05f);
}

// At or past the end an open path stays on the last node's segment (here towards home,
// 10 long), evaluated at distance ÷ length, not clamped.
TEST_F(SplinePath, OpenPathPastTheEndEvaluatesTheLastSegmentUnclamped) {
    NodePoint atEnd = spline.GetPoint(10.0f, glm::vec3(0.0f));
    NodePoint beyond = spline.GetPoint(15.0f, glm::vec3(0.0f));
    // Last segment: P0 = P2 = node 2 (x 10), P1 = its control (x 5); t = 1 and 1.5.
    EXPECT_NEAR(atEnd.position.x, 10.0f, 1e-4f);
    const float t = 1.5f;
    const float expected = (1 - t) * (1 - t) * 10.0f + 2 * t * (1 - t) * 5.0f + t * t * 10.0f;
    EXPECT_NEAR(beyond.position.x, expected, 1e-4f);
}

TEST_F(SplinePath, LoopWrapsTheDistance) {
    spline.isLoop = true;
    spline.totalDistance = 20.0f;  // 4 + 6 + 10
    for (float x : {1.0f, 5.0f, 12.0f}) {
        NodePoint a = spline.GetPoint(x, glm::vec3(0.0f));
        NodePoint b = spline.GetPoint(20.0f + x, glm::vec3(0.0f));
        EXPECT_NEAR(glm::distance(a.position, b.position), 0.0f, 1e-3f) << x;
    }
    // The last segment leads back to node 0.
    EXPECT_NEAR(spline.GetPoint(15.0f, glm::vec3(0.0f)).position.x, 5.0f, 1e-4f);
}

TEST(SplineBroken, NoNodesGivesTheOffset) {
    SplineMeshComponent spline;
    NodePoint p = spline.GetPoint(3.0f, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(p.position, glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST(SplineBroken, ZeroLengthSegmentsNeitherHangNorGiveNaN) {
    Scene scene("Broken");
    SceneObject* node = scene.CreateObject("Node");
    node->transform().SetPosition({2.0f, 0.0f, 0.0f});
    SplineMeshComponent spline;
    spline.nodes = {SplineNode{&node->transform(), &node->transform(), 0.0f},
                    SplineNode{&node->transform(), nullptr, 0.0f}};
    spline.totalDistance = 5.0f;
    for (bool loop : {false, true}) {
        spline.isLoop = loop;
        for (float d : {0.0f, 2.0f, 5.0f, 7.0f}) {
            NodePoint p = spline.GetPoint(d, glm::vec3(0.0f));
            EXPECT_FALSE(std::isnan(p.position.x)) << d;
            EXPECT_FALSE(std::isnan(p.rotation.w)) << d;
        }
    }
}

TEST(SplineDefaults, FreshComponent) {
    SplineMeshComponent spline;
    EXPECT_FLOAT_EQ(spline.splineWidth, 1.0f);
    EXPECT_FLOAT_EQ(spline.splineHeight, 1.0f);
    EXPECT_FLOAT_EQ(spline.splineDensity, 0.2f);
    EXPECT_FLOAT_EQ(spline.nodeSize, 0.5f);
    EXPECT_FALSE(spline.isLoop);
    ASSERT_EQ(spline.shape.keys.size(), 2u);
    EXPECT_FLOAT_EQ(spline.shape.Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(spline.shape.keys[1].time, 1.0f);
}

}  // namespace
