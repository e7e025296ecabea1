// The physics step: falling, resting on static colliders, kinematic bodies and torque.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

// Whole steps, rounded to the nearest: 0.1 s is 6 steps and 3 s is 180. Without the 0.5, a
// quotient just below a whole number would lose a step.
void Simulate(Scene& scene, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) Physics::Step(scene, kDt);
}

// Has no Rigidbody, which makes it static. center is the middle of the box, so its top is at
// center.y + size.y / 2.
BoxCollider* AddGround(Scene& scene, glm::vec3 center, glm::vec3 size) {
    SceneObject* o = scene.CreateObject("Ground");
    o->transform().localPosition = center;
    auto* box = o->AddBehaviour<BoxCollider>();
    box->size = size;
    return box;
}

Rigidbody* AddBall(Scene& scene, glm::vec3 position, float radius = 0.5f) {
    SceneObject* o = scene.CreateObject("Ball");
    o->transform().localPosition = position;
    o->AddBehaviour<SphereCollider>()->radius = radius;
    return o->AddBehaviour<Rigidbody>();
}
}  // namespace

TEST(PhysicsStep, GravityAcceleratesAFreeBody) {
    Scene scene("test");
    Rigidbody* body = AddBall(scene, {0, 100, 0});
    Simulate(scene, 1.0f);
    EXPECT_NEAR(body->velocity.y, Physics::gravity.y, 1e-3f);
    float fallen = 100.0f - body->transform()->Position().y;
    // The wide margin is for the error of stepping. Adding velocity before moving gives 9.81 * (60
    // * 61 / 2) / 3600 = 4.987, where the exact fall is 4.905.
    EXPECT_NEAR(fallen, 0.5f * 9.81f, 0.15f);
}

TEST(PhysicsStep, BodyComesToRestOnTopOfAStaticCollider) {
    Scene scene("test");
    AddGround(scene, {0, -0.5f, 0}, {10, 1, 10});  // top at y = 0
    Rigidbody* body = AddBall(scene, {1, 3, 1});
    // The fall of 2.5 takes about 0.7 s, so the ball has been lying there for over two seconds,
    // and any slow sinking or leftover speed would show.
    Simulate(scene, 3.0f);
    EXPECT_NEAR(body->transform()->Position().y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(body->velocity.y, 0.0f);
}

TEST(PhysicsStep, BodyOffTheFootprintFallsPast) {
    Scene scene("test");
    AddGround(scene, {0, -0.5f, 0}, {2, 1, 2});
    // The ground ends at x = 1 and the ball begins at 4.5, so the floor must not act as an endless
    // plane.
    Rigidbody* body = AddBall(scene, {5, 3, 0});
    Simulate(scene, 2.0f);
    EXPECT_LT(body->transform()->Position().y, -5.0f);
}

TEST(PhysicsStep, FastBodyDoesNotTunnelThroughAThinFloor) {
    Scene scene("test");
    AddGround(scene, {0, -0.05f, 0}, {10, 0.1f, 10});
    Rigidbody* body = AddBall(scene, {0, 2, 0}, 0.1f);
    // 200 / 60 is 3.33 in one step: from y = 2 the ball would end at -1.33, with no overlap at
    // either end. Only a look at the path between them finds the floor.
    body->velocity = {0, -200, 0};  // several times the floor's thickness per step
    Simulate(scene, 0.5f);
    EXPECT_NEAR(body->transform()->Position().y, 0.1f, 1e-4f);
}

TEST(PhysicsStep, BodyPlacedHalfSunkStandsUp) {
    Scene scene("test");
    AddGround(scene, {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* body = AddBall(scene, {0, 0.2f, 0});  // bottom at -0.3, centre above the top
    // One step has to lift it by the whole 0.3, not ease it out over several.
    Physics::Step(scene, kDt);
    EXPECT_NEAR(body->transform()->Position().y, 0.5f, 1e-4f);
}

TEST(PhysicsStep, ColliderAboveTheBodyIsNoFloor) {
    Scene scene("test");
    AddGround(scene, {0, 5, 0}, {10, 1, 10});
    Rigidbody* body = AddBall(scene, {0, 2, 0});
    Simulate(scene, 1.0f);
    // In one second it falls about 4.9, to near -2.9. Taking the box for a floor would have put it
    // on top, at 6.
    EXPECT_LT(body->transform()->Position().y, 0.0f);
}

TEST(PhysicsStep, DynamicBodiesAreNotFloorsButKinematicOnesAre) {
    Scene scene("test");
    Rigidbody* lower = AddBall(scene, {0, 0, 0});
    // Keeps the lower ball in place, so the upper one has something to meet. Held, it would rest
    // at 1.0.
    lower->useGravity = false;
    Rigidbody* upper = AddBall(scene, {0, 2, 0});
    Simulate(scene, 1.0f);
    EXPECT_LT(upper->transform()->Position().y, 0.5f) << "fell through a dynamic body";

    Scene scene2("test");
    Rigidbody* platform = AddBall(scene2, {0, 0, 0});
    platform->isKinematic = true;
    Rigidbody* rider = AddBall(scene2, {0, 2, 0});
    Simulate(scene2, 2.0f);
    // Two radii of 0.5 between the centres, as the rider is exactly above the platform.
    EXPECT_NEAR(rider->transform()->Position().y, 1.0f, 1e-4f);
}

TEST(PhysicsStep, KinematicBodyIgnoresForcesAndRestartsAtRest) {
    Scene scene("test");
    Rigidbody* body = AddBall(scene, {0, 10, 0});
    Simulate(scene, 0.5f);
    ASSERT_LT(body->velocity.y, 0.0f);
    // Switched while it is falling, so there is a velocity to be cleared as well as new forces to
    // be ignored.
    body->isKinematic = true;
    body->AddForce({0, 100, 0}, ForceMode::Impulse);
    body->AddTorque({0, 100, 0}, ForceMode::Impulse);
    glm::vec3 held = body->transform()->Position();
    Simulate(scene, 0.5f);
    EXPECT_EQ(body->transform()->Position(), held);
    EXPECT_EQ(body->velocity, glm::vec3(0.0f));
    EXPECT_EQ(body->angularVelocity, glm::vec3(0.0f));
    body->isKinematic = false;
    Physics::Step(scene, kDt);
    // One step from rest gives -0.1635. Speed kept from the fall, or an impulse stored while it
    // was kinematic, would show up here.
    EXPECT_NEAR(body->velocity.y, Physics::gravity.y * kDt, 1e-5f) << "starts again from rest";
}

TEST(PhysicsStep, ImpulseTorqueSpinsWithinTheAngularLimit) {
    Scene scene("test");
    Rigidbody* body = AddBall(scene, {0, 10, 0});
    body->useGravity = false;
    body->AddTorque({0, 360, 0}, ForceMode::Impulse);
    // Read before any step: an impulse acts at once, and the limit has to be applied at once too.
    EXPECT_NEAR(glm::length(body->angularVelocity), body->maxAngularVelocity, 1e-4f);
    glm::quat before = body->transform()->Rotation();
    Physics::Step(scene, kDt);
    glm::quat after = body->transform()->Rotation();
    // The angle between two rotations is twice the arccosine of their dot product. abs is needed
    // because q and -q are the same rotation, and min because rounding above 1 would make acos
    // return NaN.
    float turned =
        glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(before, after)))));
    float expected = glm::degrees(body->angularVelocity.y * kDt);
    EXPECT_NEAR(turned, expected, 0.05f);
    EXPECT_EQ(body->transform()->Position(), glm::vec3(0, 10, 0));
}

TEST(PhysicsStep, ForcesActOverTheStepImpulsesAtOnce) {
    Scene scene("test");
    Rigidbody* body = AddBall(scene, {0, 0, 0});
    body->useGravity = false;
    body->mass = 2.0f;
    body->AddForce({4, 0, 0}, ForceMode::Impulse);
    // 4 / 2 = 2, before any step has run.
    EXPECT_FLOAT_EQ(body->velocity.x, 2.0f);
    body->AddForce({120, 0, 0});  // 60 units/s² for one step
    Physics::Step(scene, kDt);
    // The force adds 120 / 2 / 60 = 1 to the 2 from the impulse.
    EXPECT_NEAR(body->velocity.x, 3.0f, 1e-5f);
    Physics::Step(scene, kDt);
    EXPECT_NEAR(body->velocity.x, 3.0f, 1e-5f) << "a force lasts one step";
}

TEST(PhysicsStep, InactiveBodiesStayPut) {
    Scene scene("test");
    Rigidbody* body = AddBall(scene, {0, 10, 0});
    body->sceneObject()->SetActive(false);
    Simulate(scene, 1.0f);
    EXPECT_EQ(body->transform()->Position(), glm::vec3(0, 10, 0));
}

// The step walks lists kept between steps: bodies and floors that come, go or come back
// after the first step count from the next one.
TEST(PhysicsStep, BodiesAndFloorsChangedAfterAStepCountFromTheNext) {
    Scene scene("test");
    Rigidbody* body = AddBall(scene, {0, 10, 0});
    // Inactive before the first step, so it isn't among the moving bodies when the lists are first
    // used.
    body->sceneObject()->SetActive(false);
    Simulate(scene, 0.5f);
    ASSERT_EQ(body->transform()->Position(), glm::vec3(0, 10, 0));

    body->sceneObject()->SetActive(true);
    Simulate(scene, 0.1f);
    EXPECT_LT(body->transform()->Position().y, 10.0f) << "reactivated, it falls";

    Rigidbody* late = AddBall(scene, {5, 10, 0});
    Simulate(scene, 0.1f);
    EXPECT_LT(late->transform()->Position().y, 10.0f) << "added after a step, it falls too";

    // A floor added late holds the body; once hidden it no longer does.
    BoxCollider* floor = AddGround(scene, {0, 0, 0}, {10, 1, 10});
    Simulate(scene, 3.0f);
    // The floor's top is at 0.5, plus the radius of 0.5.
    EXPECT_NEAR(body->transform()->Position().y, 1.0f, 0.05f);
    floor->sceneObject()->SetActive(false);
    Simulate(scene, 0.5f);
    EXPECT_LT(body->transform()->Position().y, 0.5f);
}

// What the step keeps between frames (which body each collider belongs to) follows
// floors that move, are put under a falling body, or get a body of their own.
TEST(PhysicsStep, FloorsThatMoveOrChangeBodyCountFromTheNextStep) {
    Scene scene("test");
    BoxCollider* floor = AddGround(scene, {0, -0.5f, 0}, {10, 1, 10});  // top at 0
    Rigidbody* body = AddBall(scene, {0, 3, 0});
    Simulate(scene, 2.0f);
    ASSERT_NEAR(body->transform()->Position().y, 0.5f, 1e-4f);

    // Raised under the resting body: it stands on the new top.
    floor->transform()->localPosition.y = 0.0f;
    // The top is now at 0.5, level with the ball's centre, so the ball is sunk by a full radius
    // and still has to be lifted.
    Simulate(scene, 0.5f);
    EXPECT_NEAR(body->transform()->Position().y, 1.0f, 1e-4f) << "the floor's old place held it";

    // Under the body the floor moves with it and holds nothing.
    floor->transform()->SetParent(body->transform());
    Simulate(scene, 0.5f);
    EXPECT_LT(body->transform()->Position().y, 0.5f) << "its own floor held it";

    // Back on its own with a body that falls: no floor either.
    Scene scene2("test");
    BoxCollider* ground = AddGround(scene2, {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* ball = AddBall(scene2, {0, 3, 0});
    // Some steps with the ground still static, so that what is kept about it is already there when
    // it gets a body.
    Simulate(scene2, 0.1f);
    // Without gravity the ground stays where it was, so only its belonging to a dynamic body can
    // let the ball through.
    ground->sceneObject()->AddBehaviour<Rigidbody>()->useGravity = false;
    Simulate(scene2, 2.0f);
    EXPECT_LT(ball->transform()->Position().y, 0.0f) << "a moving body's collider held it";
}
