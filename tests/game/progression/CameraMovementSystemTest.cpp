// Camera flights: eased travel to a stage's viewpoint with known numbers, the arrival
// announced by travel only, standing still while time does, the last growth step used
// past the end, a moving viewpoint followed, and a new flight taking over mid-air. The
// zoom: held to each viewpoint's range, easing after the pinch, its share kept by travel.
#include "game/progression/CameraMovementSystem.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/model/Stage.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "tests/game/SystemWorld.h"

namespace {

class CameraFlights : public ::testing::Test, public SystemWorld {
protected:
    CameraFlights() {
        std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
        systems.push_back(std::make_unique<CameraMovementSystem>());
        flights = Host<CameraMovementSystem>(std::move(systems));
        flights->resources = &resources;
        host->OnLoaded();
        Events().onFinishedAreaMovement.Subscribe(this,
                                                  [this](Stage* s) { arrivals.push_back(s); });
    }

    // A stage with one viewpoint per position, all turned `yaw` degrees.
    Stage* MakeStage(std::vector<glm::vec3> views, float yaw = 90.0f) {
        SceneObject* object = Object("Stage");
        Stage* stage = object->AddBehaviour<Stage>();
        for (glm::vec3 at : views) {
            SceneObject* view = Object("View", &object->transform());
            view->transform().SetPositionAndRotation(at, Quaternion::Euler(30.0f, yaw, 0.0f));
            stage->areaLevelInfos.push_back({&view->transform(), nullptr});
        }
        return stage;
    }
    glm::vec3 CameraAt() const { return camera->transform().Position(); }

    CameraMovementSystem* flights = nullptr;
    std::vector<Stage*> arrivals;
};

TEST_F(CameraFlights, AnAreaFlightEasesOutToTheViewpointAndAnnouncesItsArrivalOnce) {
    Stage* stage = MakeStage({{10.0f, 0.0f, 0.0f}});
    Events().onStartAreaMovement.Raise(stage);
    // x = 10 × (1 − (1 − t)²) at t = 0, ¼, ½, ¾; the fifth step lands.
    const std::vector<float> expected{0.0f, 4.375f, 7.5f, 9.375f, 10.0f};
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        Frames(1, 0.25f);
        EXPECT_NEAR(CameraAt().x, expected[frame], 1e-4f) << "frame " << frame;
        EXPECT_EQ(arrivals.size(), frame + 1 == expected.size() ? 1u : 0u) << "frame " << frame;
    }
    const glm::quat target = stage->areaLevelInfos[0].cameraTransform->Rotation();
    EXPECT_NEAR(Quaternion::Angle(camera->transform().Rotation(), target), 0.0f, 1e-3f);
    EXPECT_EQ(arrivals, std::vector<Stage*>{stage});
    EXPECT_FALSE(flights->IsMoving());
    Frames(5, 0.25f);
    EXPECT_EQ(arrivals.size(), 1u);
}

TEST_F(CameraFlights, TheRotationBlendsByTheSameEasing) {
    Stage* stage = MakeStage({{0.0f, 0.0f, 0.0f}}, 0.0f);
    stage->areaLevelInfos[0].cameraTransform->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Events().onStartAreaMovement.Raise(stage);
    Frames(3, 0.25f);  // e = 0.75 of a quarter turn: a normalised blend, not a uniform turn
    const float turned = Quaternion::Angle(Quaternion::Identity(), camera->transform().Rotation());
    const glm::quat nlerp =
        Quaternion::Nlerp(Quaternion::Identity(), Quaternion::Euler(0.0f, 90.0f, 0.0f), 0.75f);
    EXPECT_NEAR(turned, Quaternion::Angle(Quaternion::Identity(), nlerp), 1e-3f);
    EXPECT_GT(turned, 60.0f);
    EXPECT_LT(turned, 75.0f);
}

TEST_F(CameraFlights, AGrowthFlightLandsWithoutAnnouncingAnArrival) {
    Stage* stage = MakeStage({{0.0f, 0.0f, 0.0f}, {0.0f, 5.0f, -5.0f}});
    stage->currentLevel = 1;
    Events().onStageLevelup.Raise(stage);
    Frames(70, 1.0f / 60.0f);
    EXPECT_EQ(CameraAt(), glm::vec3(0.0f, 5.0f, -5.0f));
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(CameraFlights, AFlightStandsStillWhileTimeStandsStill) {
    Stage* stage = MakeStage({{10.0f, 0.0f, 0.0f}});
    Events().onStartAreaMovement.Raise(stage);
    Frames(2, 0.25f);
    Frames(1, 0.0f);  // shows the time the last frame added: half way
    const glm::vec3 paused = CameraAt();
    EXPECT_NEAR(paused.x, 7.5f, 1e-4f);
    Frames(200, 0.0f);
    EXPECT_EQ(CameraAt(), paused);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_TRUE(flights->IsMoving());
    Frames(3, 0.25f);
    EXPECT_EQ(CameraAt(), glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(arrivals.size(), 1u);
}

TEST_F(CameraFlights, TheStagesGrowthStepPicksTheViewpointHeldToTheList) {
    struct Case {
        int currentLevel;
        float x;
    };
    for (const Case c : {Case{0, 1.0f}, Case{1, 2.0f}, Case{2, 3.0f}, Case{7, 3.0f}}) {
        Stage* stage = MakeStage({{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}});
        stage->currentLevel = c.currentLevel;
        Events().onStartAreaMovement.Raise(stage);
        Frames(70, 1.0f / 60.0f);
        EXPECT_FLOAT_EQ(CameraAt().x, c.x) << "level " << c.currentLevel;
    }
}

TEST_F(CameraFlights, AViewpointThatMovesIsFollowedAndTheCameraEndsOnIt) {
    Stage* stage = MakeStage({{10.0f, 0.0f, 0.0f}});
    Transform* view = stage->areaLevelInfos[0].cameraTransform;
    Events().onStartAreaMovement.Raise(stage);
    Frames(2, 0.25f);
    view->SetPosition({-10.0f, 0.0f, 0.0f});
    Frames(1, 0.25f);  // t = ½: three quarters of the way to where the view is now
    EXPECT_NEAR(CameraAt().x, -7.5f, 1e-4f);
    Frames(2, 0.25f);
    EXPECT_EQ(CameraAt(), glm::vec3(-10.0f, 0.0f, 0.0f));
}

TEST_F(CameraFlights, ANewFlightTakesOverFromWhereTheCameraStands) {
    Stage* first = MakeStage({{10.0f, 0.0f, 0.0f}});
    Stage* second = MakeStage({{0.0f, 0.0f, 10.0f}});
    Events().onStartAreaMovement.Raise(first);
    Frames(3, 0.25f);
    const glm::vec3 midAir = CameraAt();
    Events().onStartAreaMovement.Raise(second);
    Frames(1, 0.25f);
    EXPECT_EQ(CameraAt(), midAir) << "no jump back to the first start";
    Frames(4, 0.25f);
    EXPECT_EQ(CameraAt(), glm::vec3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(arrivals, std::vector<Stage*>{second}) << "the dropped flight never arrives";
}

// A handler of the arrival may send the camera on at once; the landing flight must not
// be destroyed under itself.
TEST_F(CameraFlights, AFlightStartedByAnArrivalFliesOn) {
    Stage* first = MakeStage({{10.0f, 0.0f, 0.0f}});
    Stage* second = MakeStage({{0.0f, 0.0f, 10.0f}});
    Events().onFinishedAreaMovement.Subscribe(this, [&](Stage* s) {
        if (s == first) Events().onStartAreaMovement.Raise(second);
    });
    Events().onStartAreaMovement.Raise(first);
    Frames(5, 0.25f);
    EXPECT_EQ(CameraAt(), glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_TRUE(flights->IsMoving());
    Frames(5, 0.25f);
    EXPECT_EQ(CameraAt(), glm::vec3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(arrivals, (std::vector<Stage*>{first, second}));
}

TEST_F(CameraFlights, AStageWithoutAViewpointArrivesWithoutMovingTheCamera) {
    Stage* stage = MakeStage({});
    camera->transform().SetPosition({1.0f, 2.0f, 3.0f});
    Events().onStartAreaMovement.Raise(stage);
    Frames(1, 0.25f);
    EXPECT_EQ(arrivals, std::vector<Stage*>{stage});
    EXPECT_EQ(CameraAt(), glm::vec3(1.0f, 2.0f, 3.0f));
    Events().onStartAreaMovement.Raise(nullptr);  // nothing to fly to, nothing to announce
    Frames(1, 0.25f);
    EXPECT_EQ(arrivals.size(), 1u);
}

// At load the camera stands on the current stage's viewpoint for its growth step, held to
// the list, at once and without a flight or an arrival; with no stage or no viewpoint it
// stays where the scene put it.
TEST_F(CameraFlights, AtLoadTheCameraStandsOnTheCurrentStagesViewpoint) {
    struct Case {
        int growth;
        std::vector<glm::vec3> views;
        bool stage;
        glm::vec3 expected;
    };
    const glm::vec3 authored{1.0f, 2.0f, 3.0f};
    const std::vector<glm::vec3> two{{0.0f, 0.0f, 0.0f}, {0.0f, 5.0f, -5.0f}};
    for (const Case& c :
         {Case{0, two, true, two[0]}, Case{1, two, true, two[1]}, Case{7, two, true, two[1]},
          Case{1, {}, true, authored}, Case{1, two, false, authored}}) {
        camera->transform().SetPositionAndRotation(authored, Quaternion::Identity());
        Stage* stage = MakeStage(c.views);
        stage->currentLevel = c.growth;
        stat.currentStage = c.stage ? stage : nullptr;
        flights->OnLoaded();
        EXPECT_EQ(CameraAt(), c.expected) << "growth " << c.growth;
        if (!c.views.empty() && c.stage) {
            EXPECT_NEAR(
                Quaternion::Angle(camera->transform().Rotation(),
                                  stage->CurrentAreaLevelInfo()->cameraTransform->Rotation()),
                0.0f, 1e-3f);
        }
        EXPECT_FALSE(flights->IsMoving());
    }
    EXPECT_TRUE(arrivals.empty());
}

// The zoom over a camera of 16 degrees on a 1080 x 1920 screen: a pinch of 648 pixels
// (0.6 of the shorter side) crosses a whole range.
class CameraZoomTest : public CameraFlights {
protected:
    static constexpr float Base = 16.0f;
    static constexpr float WholeRange = 648.0f;

    CameraZoomTest() {
        Screen::Reset();
        lens = camera->AddBehaviour<Camera>();
        lens->fieldOfView = Base;
        stat.mainCamera = lens;
    }
    // A stage with one viewpoint of that range, at x.
    Stage* ZoomStage(float zoomMin, float zoomMax, float x = 0.0f) {
        Stage* stage = MakeStage({{x, 0.0f, 0.0f}});
        stage->areaLevelInfos[0].zoomMin = zoomMin;
        stage->areaLevelInfos[0].zoomMax = zoomMax;
        return stage;
    }
    void Load(Stage* stage) {
        stat.currentStage = stage;
        flights->OnLoaded();
    }
    // The field of view of the base camera magnified `times`.
    static float Magnified(float times) {
        const float rad = 3.14159265f / 180.0f;
        return 2.0f * std::atan(std::tan(Base / 2 * rad) / times) / rad;
    }
    float Share() const { return flights->Zoom().Share(); }

    Camera* lens = nullptr;
};

TEST_F(CameraZoomTest, APinchZoomsWithinTheViewpointsRangeAndNoFurther) {
    struct Case {
        const char* what;
        float zoomMin, zoomMax;
        float startShare;  // where the camera is not magnified, held to the range
        float startTimes;
    };
    for (const Case& c : {Case{"around the authored view", 0.8f, 1.6f, 0.25f, 1.0f},
                          Case{"closer than authored only", 1.5f, 3.0f, 0.0f, 1.5f},
                          Case{"wider than authored only", 0.5f, 0.75f, 1.0f, 0.75f},
                          Case{"no zoom at all", 1.0f, 1.0f, 0.0f, 1.0f}}) {
        SCOPED_TRACE(c.what);
        lens->fieldOfView = Base;
        Load(ZoomStage(c.zoomMin, c.zoomMax));
        EXPECT_NEAR(Share(), c.startShare, 1e-5f);
        EXPECT_NEAR(lens->fieldOfView, Magnified(c.startTimes), 1e-3f);

        Events().onPinch.Raise(3 * WholeRange);  // spread far beyond the range
        Frames(120, 1.0f / 60.0f);
        EXPECT_EQ(Share(), c.zoomMax > c.zoomMin ? 1.0f : 0.0f);
        EXPECT_NEAR(lens->fieldOfView, Magnified(c.zoomMax), 1e-3f);

        Events().onPinch.Raise(-3 * WholeRange);
        Frames(120, 1.0f / 60.0f);
        EXPECT_EQ(Share(), 0.0f);
        EXPECT_NEAR(lens->fieldOfView, Magnified(c.zoomMin), 1e-3f);
    }
}

TEST_F(CameraZoomTest, TheZoomEasesAfterThePinchAndStandsWhileTimeStands) {
    Load(ZoomStage(1.0f, 2.0f));
    Events().onPinch.Raise(WholeRange / 2);  // aims at half the range
    EXPECT_EQ(Share(), 0.0f);                // nothing moves before the frame
    Frames(1, 0.0f);
    EXPECT_EQ(Share(), 0.0f);
    float last = 0.0f;
    for (int frame = 0; frame < 6; ++frame) {
        Frames(1, 1.0f / 60.0f);
        EXPECT_GT(Share(), last) << "frame " << frame;
        EXPECT_LT(Share(), 0.5f) << "frame " << frame;
        last = Share();
    }
    // 1 - e^(-12 / 60) of the rest each frame.
    EXPECT_NEAR(Share(), 0.5f * (1.0f - std::pow(std::exp(-0.2f), 6.0f)), 1e-4f);
    Frames(60, 1.0f / 60.0f);
    EXPECT_EQ(Share(), 0.5f);
    EXPECT_NEAR(lens->fieldOfView, Magnified(1.5f), 1e-3f);
}

TEST_F(CameraZoomTest, ATravelKeepsTheZoomsShareOfTheRange) {
    Stage* near = ZoomStage(1.0f, 2.0f);
    Stage* far = ZoomStage(2.0f, 6.0f, 10.0f);
    Load(near);
    Events().onPinch.Raise(WholeRange / 4);
    Frames(60, 1.0f / 60.0f);
    ASSERT_EQ(Share(), 0.25f);
    EXPECT_NEAR(lens->fieldOfView, Magnified(1.25f), 1e-3f);

    Events().onStartAreaMovement.Raise(far);
    Frames(2, 0.25f);  // the range is blended by the flight's easing: e = 1 − (¾)²
    const float e = 1.0f - 0.75f * 0.75f;
    const float min = 1.0f + (2.0f - 1.0f) * e, max = 2.0f + (6.0f - 2.0f) * e;
    EXPECT_EQ(Share(), 0.25f);
    EXPECT_NEAR(lens->fieldOfView, Magnified(min + (max - min) * 0.25f), 1e-3f);
    Frames(3, 0.25f);
    ASSERT_EQ(arrivals, std::vector<Stage*>{far});
    EXPECT_EQ(Share(), 0.25f);
    EXPECT_NEAR(lens->fieldOfView, Magnified(3.0f), 1e-3f);

    // At the far stage the same pinch moves the same share of its own range.
    Events().onPinch.Raise(WholeRange / 4);
    Frames(60, 1.0f / 60.0f);
    EXPECT_NEAR(lens->fieldOfView, Magnified(4.0f), 1e-3f);
}

}  // namespace
