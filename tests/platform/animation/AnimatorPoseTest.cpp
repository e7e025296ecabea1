// Animator poses: what the states' clips write into the animated tree, with known numbers,
// through loops, clamps, fades, speed, re-parenting and deactivation.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {

AnimationTrack Track(std::string path, bool linear) {
    AnimationTrack t;
    t.path = std::move(path);
    t.linear = linear;
    return t;
}

// Idle (1 s, looping) bobs Body up by 1 at its middle; Throw (2 s, once) turns Body/Arm
// 90° about x and doubles Body's scale; Zero has no length and lifts Body by 4 over it.
AnimatorController MakeController() {
    AnimatorController c;
    AnimatorState idle{"Idle", 1.0f, true};
    AnimationTrack bob = Track("Body", true);
    bob.position = {{0.0f, {}}, {0.5f, {0.0f, 1.0f, 0.0f}}, {1.0f, {}}};
    idle.tracks = {bob};
    AnimatorState doThrow{"Throw", 2.0f, false};
    AnimationTrack arm = Track("Body/Arm", true);
    arm.rotation = {{0.0f, {}}, {1.0f, {90.0f, 0.0f, 0.0f}}};
    AnimationTrack grow = Track("Body", true);
    grow.scale = {{0.0f, glm::vec3(1.0f)}, {1.0f, glm::vec3(2.0f)}};
    doThrow.tracks = {arm, grow};
    AnimatorState zero{"Zero", 0.0f, false};
    AnimationTrack lift = Track("Body", true);
    lift.position = {{0.0f, {}}, {1.0f, {0.0f, 4.0f, 0.0f}}};
    zero.tracks = {lift};
    AnimatorState still{"Still", 1.0f, true};
    c.states = {idle, doThrow, zero, still};
    return c;
}

class AnimatorPoseTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = scene.CreateObject("Fisher");
        body = scene.CreateObject("Body", &root->transform());
        body->transform().localPosition = {0.0f, 1.0f, 0.0f};
        body->transform().localScale = glm::vec3(0.5f);
        arm = scene.CreateObject("Arm", &body->transform());
        arm->transform().localRotation = Quaternion::Euler(0.0f, 30.0f, 0.0f);
        animator = root->AddBehaviour<Animator>();
        animator->controller = &controller;
    }
    void Step(float dt) { Animator::UpdateAll(scene, dt); }
    Transform& Body() { return body->transform(); }
    float ArmTurn() {  // degrees about x after the rest rotation
        const glm::quat rest = Quaternion::Euler(0.0f, 30.0f, 0.0f);
        return Quaternion::Angle(rest, arm->transform().localRotation);
    }

    AnimatorController controller = MakeController();
    Scene scene{"pose"};
    SceneObject* root = nullptr;
    SceneObject* body = nullptr;
    SceneObject* arm = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorPoseTest, LoopingStatesWrapAndOnceStatesHoldTheirLastPose) {
    Step(0.25f);  // Idle at 0.25: half way up
    EXPECT_NEAR(Body().localPosition.y, 1.5f, 1e-5f);
    Step(1.0f);  // 1.25 wraps to 0.25
    EXPECT_NEAR(Body().localPosition.y, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(Body().localScale.x, 0.5f);  // Idle leaves the scale at rest

    animator->Play("Throw");
    Step(1.0f);  // half of 2 s
    EXPECT_NEAR(ArmTurn(), 45.0f, 1e-2f);
    EXPECT_NEAR(Body().localScale.y, 0.75f, 1e-5f);
    EXPECT_NEAR(Body().localPosition.y, 1.0f, 1e-5f);  // Throw has no bob: back at rest
    Step(3.0f);                                        // long past its end: held
    EXPECT_NEAR(ArmTurn(), 90.0f, 1e-2f);
    EXPECT_NEAR(Body().localScale.z, 1.0f, 1e-5f);

    animator->Play("Still");
    Step(0.1f);  // a state without tracks puts everything the controller moves at rest
    EXPECT_NEAR(ArmTurn(), 0.0f, 1e-2f);
    EXPECT_EQ(Body().localScale, glm::vec3(0.5f));
    EXPECT_EQ(Body().localPosition, glm::vec3(0.0f, 1.0f, 0.0f));
}

// A held pose is not turned into a rotation again each step, but it is still written each
// step, and an object taken up anew is posed from its own rest.
TEST_F(AnimatorPoseTest, AHeldTurnIsWrittenEveryStepFromTheCurrentRest) {
    animator->Play("Throw");
    Step(3.0f);  // held at 90°
    ASSERT_NEAR(ArmTurn(), 90.0f, 1e-2f);
    arm->transform().localRotation = Quaternion::Identity();  // something else turned it
    Step(0.1f);
    EXPECT_NEAR(ArmTurn(), 90.0f, 1e-2f);

    arm->transform().SetParent(nullptr, false);
    SceneObject* other = scene.CreateObject("Arm", &body->transform());
    const glm::quat otherRest = Quaternion::Euler(0.0f, 60.0f, 0.0f);
    other->transform().localRotation = otherRest;
    Step(0.1f);
    const glm::quat posed = other->transform().localRotation;
    EXPECT_NEAR(Quaternion::Angle(otherRest * Quaternion::Euler(90.0f, 0.0f, 0.0f), posed), 0.0f,
                1e-2f);
}

TEST_F(AnimatorPoseTest, ACrossFadeBlendsByItsProgress) {
    Step(0.25f);
    // Over half of Idle's second; Throw starts at 0.
    animator->CrossFade(Animator::StringToHash("Throw"), 0.5f);
    Step(0.25f);  // progress 0.5: Idle at 0.5 (bob 1), Throw at 0.125 (scale × 1.125)
    ASSERT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(Body().localPosition.y, 1.0f + 0.5f * 1.0f, 1e-5f);
    EXPECT_NEAR(Body().localScale.x, 0.5f * (1.0f + 0.5f * 0.125f), 1e-5f);
    EXPECT_NEAR(ArmTurn(), 0.5f * 0.125f * 90.0f, 1e-2f);
    Step(0.25f);  // the fade is over: Throw alone, at 0.25
    ASSERT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(Body().localPosition.y, 1.0f, 1e-5f);
    EXPECT_NEAR(Body().localScale.x, 0.5f * 1.25f, 1e-5f);
}

TEST_F(AnimatorPoseTest, SpeedScalesTheClipAndAZeroLengthStatePlaysOverASecond) {
    animator->speed = 2.0f;
    animator->Play("Zero");
    Step(0.125f);  // 0.25 of a clip that counts as one second
    EXPECT_NEAR(Body().localPosition.y, 2.0f, 1e-5f);
    Step(1.0f);
    EXPECT_NEAR(Body().localPosition.y, 5.0f, 1e-5f);
}

TEST_F(AnimatorPoseTest, RestPosesSurviveReparentingAndReactivation) {
    Step(0.25f);
    // The animated object itself moves elsewhere: the same children, the same rest.
    SceneObject* spot = scene.CreateObject("Spot");
    root->transform().SetParent(&spot->transform());
    Step(0.25f);
    EXPECT_NEAR(Body().localPosition.y, 2.0f, 1e-5f);
    // Switched off mid-bob and on again: it starts over from the rest it had, not from the
    // pose it was left in.
    root->SetActive(false);
    root->SetActive(true);
    Step(0.5f);
    EXPECT_NEAR(Body().localPosition.y, 2.0f, 1e-5f);
}

TEST_F(AnimatorPoseTest, AChildThatLeavesGoesBackToRestAndANewOneIsTakenUp) {
    Step(0.5f);
    ASSERT_NEAR(Body().localPosition.y, 2.0f, 1e-5f);
    body->transform().SetParent(nullptr, false);
    SceneObject* other = scene.CreateObject("Body", &root->transform());
    other->transform().localPosition = {3.0f, 0.0f, 0.0f};
    Step(0.25f);  // Idle at 0.75: half way down
    EXPECT_EQ(Body().localPosition, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(animator->BoundTransform("Body"), &other->transform());
    EXPECT_NEAR(other->transform().localPosition.y, 0.5f, 1e-5f);
    EXPECT_NEAR(other->transform().localPosition.x, 3.0f, 1e-5f);
    // Arm went with the old Body: nothing named Body/Arm is left below the animator.
    EXPECT_EQ(animator->BoundTransform("Body/Arm"), nullptr);
}

TEST_F(AnimatorPoseTest, APathToAMissingChildIsLeftOutAndTheRestStillPlays) {
    controller.states[0].tracks[0].path = "Legs";
    AnimationTrack bob = Track("Body", true);
    bob.position = {{0.0f, {}}, {1.0f, {0.0f, 1.0f, 0.0f}}};
    controller.states[0].tracks.push_back(bob);
    Step(0.5f);
    EXPECT_EQ(animator->BoundTransform("Legs"), nullptr);
    EXPECT_NEAR(Body().localPosition.y, 1.5f, 1e-5f);
}

TEST_F(AnimatorPoseTest, InactiveObjectsAreNeitherAdvancedNorPosed) {
    Step(0.25f);
    root->SetActive(false);
    const glm::vec3 left = Body().localPosition;
    const float time = animator->NormalizedTime();
    Step(0.25f);
    EXPECT_EQ(Body().localPosition, left);
    EXPECT_EQ(animator->NormalizedTime(), time);
    animator->enabled = false;  // a disabled animator on an active object is still too
    root->SetActive(true);
    Step(0.25f);
    EXPECT_EQ(animator->NormalizedTime(), time);
    EXPECT_EQ(Body().localPosition, left);
}
