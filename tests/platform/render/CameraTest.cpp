// Camera projections: the screen and world conversions invert each other, the vertical
// field of view spans the screen height, and the main camera is found as documented.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {
constexpr float kEps = 1e-3f;

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The screen and the main camera are static state shared by all tests, so both are put back to a
// known start before the camera is made.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        Camera::SetMain(nullptr);
        camera = scene.CreateObject("Main Camera")->AddBehaviour<Camera>();
        // Off the origin and turned about two axes, so that a swapped axis or a wrong order of
        // rotation and translation cannot cancel out.
        camera->transform()->localPosition = {2.0f, 14.0f, -10.0f};
        camera->transform()->localRotation = Quaternion::Euler(40.0f, 15.0f, 0.0f);
    }
    void TearDown() override { Screen::Reset(); }
    Scene scene{"test"};
    // Borrowed: the scene owns the camera through its object.
    Camera* camera = nullptr;
};
}  // namespace

TEST_F(CameraTest, WorldPointsRoundTrip) {
    const glm::vec3 points[] = {{0, 0, 0}, {3, -1, 8}, {-20, 5, 40}, {2, 14, 0}};
    for (glm::vec3 p : points) {
        glm::vec3 screen = camera->WorldToScreenPoint(p);
        // The depth must be positive for the way back: it is what tells apart the points along one
        // line of sight.
        EXPECT_GT(screen.z, 0.0f);
        ExpectNear(camera->ScreenToWorldPoint(screen), p);
    }
}

TEST_F(CameraTest, ScreenPointsRoundTrip) {
    // The centre, two opposite corners and a point off centre, at depths from 0.5 to 60.
    const glm::vec3 pixels[] = {{540, 960, 5}, {0, 0, 1}, {1080, 1920, 60}, {100, 1500, 0.5f}};
    for (glm::vec3 px : pixels)
        ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(px)), px);
}

TEST_F(CameraTest, CentrePixelLooksAlongForward) {
    Ray ray = camera->ScreenPointToRay({540, 960, 0});
    ExpectNear(ray.direction, camera->transform()->Forward(), 1e-5f);
    // The ray starts on the near plane, not at the camera itself.
    ExpectNear(ray.origin, camera->transform()->Position() +
                               camera->transform()->Forward() * camera->nearClipPlane);
    // A finger at depth 60 gives a point 60 units straight ahead.
    ExpectNear(camera->ScreenToWorldPoint({540, 960, 60}),
               camera->transform()->Position() + camera->transform()->Forward() * 60.0f);
}

TEST_F(CameraTest, VerticalFieldOfViewSpansTheScreenHeight) {
    camera->transform()->localPosition = glm::vec3(0.0f);
    camera->transform()->localRotation = Quaternion::Identity();
    camera->fieldOfView = 90.0f;  // at depth d the screen is 2d high
    // At 90 degrees half the height equals the depth, as tan 45 is 1: y = 5 at depth 5 lies on the
    // top edge. Screen y grows upward, so the top is 1920 and the bottom 0.
    ExpectNear(camera->WorldToScreenPoint({0, 5, 5}), {540, 1920, 5});
    ExpectNear(camera->WorldToScreenPoint({0, -5, 5}), {540, 0, 5});
    // The width follows from the aspect ratio: 5 * 1080 / 1920 = 2.8125 units reach the right edge
    // at depth 5.
    float halfWidth = 5.0f * 1080.0f / 1920.0f;
    ExpectNear(camera->WorldToScreenPoint({halfWidth, 0, 5}), {1080, 960, 5});
    Screen::SetResolution(1920, 1080);  // landscape: the height still spans 90 degrees
    ExpectNear(camera->WorldToScreenPoint({0, 5, 5}), {960, 1080, 5});
}

TEST_F(CameraTest, PointsBehindHaveNegativeDepthAndFiniteCoordinates) {
    camera->transform()->localPosition = glm::vec3(0.0f);
    camera->transform()->localRotation = Quaternion::Identity();
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -3}).z, 0.0f);
    // This point lies in the camera's own plane, where the depth is 0 and a plain perspective
    // division would give infinity.
    glm::vec3 inPlane = camera->WorldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y));
}

TEST_F(CameraTest, MainIsTheFirstLiveMarkedCameraOrTheExplicitOne) {
    EXPECT_EQ(Camera::Main(), camera);
    Camera* second = scene.CreateObject("Second")->AddBehaviour<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    // A disabled camera is passed over although it is still marked as main.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    second->isMain = false;
    // One camera is disabled and the other unmarked, so the search finds nothing.
    EXPECT_EQ(Camera::Main(), nullptr);
    camera->SetEnabled(true);
    // The explicit choice wins even though second is unmarked and the first camera is enabled
    // again; setting null below brings the search back.
    Camera::SetMain(second);
    EXPECT_EQ(Camera::Main(), second);
    Camera::SetMain(nullptr);
    EXPECT_EQ(Camera::Main(), camera);
}

TEST(CameraMain, ForgetsCamerasOfADestroyedScene) {
    Camera::SetMain(nullptr);
    {
        // The inner block destroys the scene and its camera while that camera is still the
        // explicit main. If the pointer were kept, Main would return a dangling one.
        Scene doomed("doomed");
        Camera* c = doomed.CreateObject("Camera")->AddBehaviour<Camera>();
        Camera::SetMain(c);
        EXPECT_EQ(Camera::Main(), c);
    }
    EXPECT_EQ(Camera::Main(), nullptr);
}
