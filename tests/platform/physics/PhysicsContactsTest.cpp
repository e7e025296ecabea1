// The contact pass at the end of each physics step: which pairs touch, and that each
// contact is told once, to the receivers of both sides, when it begins.
#include "platform/physics/PhysicsContacts.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactReceiver.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

class Recorder : public ContactReceiver {
public:
    std::vector<Collision> collisions;
    std::vector<Collider*> triggers;
    void OnCollisionEnter(const Collision& c) override { collisions.push_back(c); }
    void OnTriggerEnter(Collider& other) override { triggers.push_back(&other); }
    int Told() const { return static_cast<int>(collisions.size() + triggers.size()); }
};

void Steps(Scene& scene, int n) {
    for (int i = 0; i < n; ++i) Physics::Step(scene, kDt);
}

BoxCollider* Box(Scene& scene, glm::vec3 center, glm::vec3 size, bool trigger = false) {
    SceneObject* o = scene.CreateObject(trigger ? "Zone" : "Ground");
    o->transform().localPosition = center;
    auto* box = o->AddBehaviour<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

Rigidbody* Ball(Scene& scene, glm::vec3 position, bool kinematic = false) {
    SceneObject* o = scene.CreateObject("Ball");
    o->transform().localPosition = position;
    o->AddBehaviour<SphereCollider>()->radius = 0.5f;
    auto* body = o->AddBehaviour<Rigidbody>();
    body->isKinematic = kinematic;
    return body;
}

template <class T>
Recorder* Listen(T* on) {
    return on->sceneObject()->template AddBehaviour<Recorder>();
}
}  // namespace

TEST(PhysicsContacts, ALandingIsToldOnceToBothSides) {
    Scene scene("test");
    BoxCollider* ground = Box(scene, {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* ball = Ball(scene, {1, 2, 1});
    Recorder* onGround = Listen(ground);
    Recorder* onBall = Listen(ball);

    Steps(scene, 20);  // still falling: 1.5 m takes about 0.55 s
    EXPECT_EQ(onGround->Told(), 0);
    Steps(scene, 100);  // landed, then resting for over a second
    ASSERT_EQ(onGround->collisions.size(), 1u);
    ASSERT_EQ(onBall->collisions.size(), 1u);
    EXPECT_TRUE(onGround->triggers.empty());

    const Collision& seenByGround = onGround->collisions[0];
    EXPECT_EQ(seenByGround.collider, ball->sceneObject()->GetComponent<Collider>());
    EXPECT_EQ(seenByGround.rigidbody, ball);
    EXPECT_EQ(seenByGround.sceneObject(), ball->sceneObject());
    EXPECT_NEAR(seenByGround.point.y, 0.0f, 0.01f);
    EXPECT_NEAR(seenByGround.point.x, 1.0f, 1e-4f);
    const Collision& seenByBall = onBall->collisions[0];
    EXPECT_EQ(seenByBall.collider, ground);
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
}

TEST(PhysicsContacts, AContactBeginsAgainOnlyAfterTheTwoHaveParted) {
    Scene scene("test");
    BoxCollider* ground = Box(scene, {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* ball = Ball(scene, {0, 0.5f, 0});
    Recorder* onGround = Listen(ground);
    Steps(scene, 10);
    EXPECT_EQ(onGround->collisions.size(), 1u);  // placed resting: told at the first step

    ball->AddForce({0, 5, 0}, ForceMode::VelocityChange);  // a hop of about 1.3 m
    Steps(scene, 30);
    EXPECT_EQ(onGround->collisions.size(), 1u);
    Steps(scene, 60);
    EXPECT_EQ(onGround->collisions.size(), 2u);

    // Switched off and on while resting: a new contact.
    ground->enabled = false;
    Steps(scene, 1);
    ground->enabled = true;
    ball->transform()->SetPosition({0, 0.5f, 0});
    Steps(scene, 1);
    EXPECT_EQ(onGround->collisions.size(), 3u);
}

TEST(PhysicsContacts, TriggersAreEnteredByBodiesKinematicOrNot) {
    Scene scene("test");
    BoxCollider* zone = Box(scene, {0, 0, 5}, {2, 2, 2}, true);
    Recorder* onZone = Listen(zone);
    Rigidbody* carried = Ball(scene, {0, 0, 0}, true);
    Recorder* onCarried = Listen(carried);
    Steps(scene, 3);
    EXPECT_EQ(onZone->Told(), 0);

    // Moved by code, as a kinematic body is, into the zone and kept there.
    carried->transform()->SetPosition({0, 0, 4.6f});
    Steps(scene, 10);
    ASSERT_EQ(onZone->triggers.size(), 1u);
    EXPECT_EQ(onZone->triggers[0], carried->sceneObject()->GetComponent<Collider>());
    ASSERT_EQ(onCarried->triggers.size(), 1u);
    EXPECT_EQ(onCarried->triggers[0], zone);
    EXPECT_TRUE(onZone->collisions.empty());

    // A falling body goes through a trigger (it is no floor) and enters it once.
    Box(scene, {0, -20.5f, 0}, {50, 1, 50});
    BoxCollider* shaft = Box(scene, {10, -5, 0}, {3, 6, 3}, true);
    Recorder* onShaft = Listen(shaft);
    Rigidbody* dropped = Ball(scene, {10, 0, 0});
    Steps(scene, 180);
    EXPECT_EQ(onShaft->triggers.size(), 1u);
    EXPECT_NEAR(dropped->transform()->Position().y, -19.5f, 1e-3f);
}

TEST(PhysicsContacts, OnlyPairsWithABodyMakeContacts) {
    struct Case {
        const char* what;
        int bodyA;  // 0 none, 1 kinematic, 2 dynamic
        bool triggerA;
        int bodyB;
        bool triggerB;
        int collisions, triggers;
    } cases[] = {
        {"two statics", 0, false, 0, false, 0, 0},
        {"a static trigger over a static", 0, true, 0, false, 0, 0},
        {"kinematic on a static", 1, false, 0, false, 0, 0},
        {"kinematic in a static trigger", 1, false, 0, true, 0, 1},
        {"kinematic trigger over a static", 1, true, 0, false, 0, 1},
        {"dynamic on a static", 2, false, 0, false, 1, 0},
        {"dynamic on kinematic", 2, false, 1, false, 1, 0},
        {"two kinematics", 1, false, 1, false, 0, 0},
        {"two dynamics", 2, false, 2, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene("test");
        auto make = [&](int body, bool trigger, float x) {
            BoxCollider* box = Box(scene, {x, 0, 0}, {1, 1, 1}, trigger);
            if (body) {
                auto* rb = box->sceneObject()->AddBehaviour<Rigidbody>();
                rb->isKinematic = body == 1;
                rb->useGravity = false;
            }
            return box;
        };
        BoxCollider* a = make(c.bodyA, c.triggerA, 0.0f);
        make(c.bodyB, c.triggerB, 0.5f);  // overlapping by half
        Recorder* onA = Listen(a);
        Steps(scene, 3);
        EXPECT_EQ(static_cast<int>(onA->collisions.size()), c.collisions);
        EXPECT_EQ(static_cast<int>(onA->triggers.size()), c.triggers);
    }
}

TEST(PhysicsContacts, ReceiversOnTheBodyHearItsChildColliders) {
    Scene scene("test");
    Box(scene, {0, -0.5f, 0}, {10, 1, 10});
    SceneObject* boat = scene.CreateObject("Boat");
    boat->transform().localPosition = {0, 0.5f, 0};
    boat->AddBehaviour<Rigidbody>();
    Recorder* onBoat = boat->AddBehaviour<Recorder>();
    SceneObject* hull = scene.CreateObject("Hull", &boat->transform());
    hull->AddBehaviour<SphereCollider>();
    SceneObject* mast = scene.CreateObject("Mast", &boat->transform());
    mast->transform().localPosition = {0, 3, 0};
    mast->AddBehaviour<SphereCollider>();
    Steps(scene, 5);
    // The hull touches the ground; the mast touches nothing, nor the hull it shares a body with.
    ASSERT_EQ(onBoat->collisions.size(), 1u);
    EXPECT_EQ(onBoat->collisions[0].rigidbody, nullptr);
}

TEST(PhysicsContacts, SilentReceiversAndLateOnes) {
    Scene scene("test");
    BoxCollider* ground = Box(scene, {0, -0.5f, 0}, {10, 1, 10});
    Ball(scene, {0, 0.5f, 0});
    Recorder* off = Listen(ground);
    off->enabled = false;
    Steps(scene, 3);
    EXPECT_EQ(off->Told(), 0);
    off->enabled = true;
    Steps(scene, 3);
    EXPECT_EQ(off->Told(), 0);  // the contact began while it was off: it is not told later

    // A contact begins once for the pair: a receiver added while it lasts is not told.
    Recorder* late = Listen(ground);
    Steps(scene, 1);
    EXPECT_EQ(late->Told(), 0);

    // While nobody listens nothing is kept, so the first receiver to come is told about
    // what touches it then.
    Scene quiet("quiet");
    BoxCollider* floor = Box(quiet, {0, -0.5f, 0}, {10, 1, 10});
    Ball(quiet, {0, 0.5f, 0});
    Steps(quiet, 3);
    Recorder* first = Listen(floor);
    Physics::Step(quiet, 0.0f);  // a step of no time (time scale 0) tells nothing
    EXPECT_EQ(first->Told(), 0);
    Steps(quiet, 1);
    EXPECT_EQ(first->collisions.size(), 1u);

    // Nor in a template store.
    Scene store("templates");
    store.isTemplateStore = true;
    Box(store, {0, -0.5f, 0}, {10, 1, 10});
    Recorder* stored = Listen(Ball(store, {0, 0.5f, 0}));
    Steps(store, 3);
    EXPECT_EQ(stored->Told(), 0);
}

TEST(PhysicsContacts, EveryTouchingPairIsFoundWhateverTheOrder) {
    Scene scene("test");
    // Made right to left, each overlapping the next: a ball touches only its neighbours.
    std::vector<Recorder*> row;
    for (int i = 5; i >= 0; --i) {
        Rigidbody* ball = Ball(scene, {0.9f * static_cast<float>(i), 10, 0});
        ball->useGravity = false;
        row.insert(row.begin(), Listen(ball));
    }
    // One whose transform went bad touches nothing and breaks nothing.
    Rigidbody* broken = Ball(scene, {std::nanf(""), 10, 0});
    broken->useGravity = false;
    Recorder* onBroken = Listen(broken);
    Steps(scene, 2);
    for (std::size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        const std::size_t neighbours = (i == 0 || i + 1 == row.size()) ? 1u : 2u;
        EXPECT_EQ(row[i]->collisions.size(), neighbours);
    }
    EXPECT_EQ(onBroken->Told(), 0);
}

TEST(PhysicsContacts, AReceiverThatStepsThePhysicsAgainIsToldOnce) {
    // The first contact it hears of brings three more balls down and steps again: those
    // are told at the next step, never from inside this one.
    class Stepper : public ContactReceiver {
    public:
        int told = 0;
        std::vector<Transform*> waiting;
        void OnCollisionEnter(const Collision&) override {
            ++told;
            for (std::size_t i = 0; i < waiting.size(); ++i)
                waiting[i]->SetPosition({2.0f * static_cast<float>(i) - 2.0f, 0.5f, 3.0f});
            waiting.clear();
            Physics::Step(*sceneObject()->scene(), kDt);
        }
    };
    Scene scene("test");
    BoxCollider* ground = Box(scene, {0, -0.5f, 0}, {10, 1, 10});
    Ball(scene, {0, 0.5f, 0});
    Ball(scene, {2, 0.5f, 0});
    auto* stepper = ground->sceneObject()->AddBehaviour<Stepper>();
    for (int i = 0; i < 3; ++i) {
        Rigidbody* far = Ball(scene, {100, 50, 0});
        far->useGravity = false;  // stays where it is put
        stepper->waiting.push_back(far->transform());
    }
    Physics::Step(scene, kDt);
    EXPECT_EQ(stepper->told, 2);
    Physics::Step(scene, kDt);
    EXPECT_EQ(stepper->told, 5);
}
