// CollisionHandler and TriggerHandler in small scenes: the physics step's contacts reach
// their callbacks with the entity the designer pointed them at.
#include "framework/services/CollisionHandler.h"

#include <vector>

#include <gtest/gtest.h>

#include "framework/ComponentList.h"
#include "framework/ECSDefinition.h"
#include "framework/EntityComponent.h"
#include "framework/FrameworkTypes.h"
#include "framework/GroupList.h"
#include "framework/TypeRegistrar.h"
#include "framework/services/LifeTimeComponent.h"
#include "framework/services/LifeTimeGroup.h"
#include "framework/services/TriggerHandler.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

using Corvel::CollisionHandler;
using Corvel::Entity;
using Corvel::EntityComponent;
using Corvel::TriggerHandler;

// Runs real physics steps over a few objects and checks that contacts come out as callbacks on the
// handlers. The SceneGlue fixture registers the framework types and builds boxes and balls; each
// test attaches a handler, gives it an entity and a callback, then lets a ball fall or moves one
// by hand. Steps is what advances the physics, so a callback must be set before the step that
// makes the contact.
constexpr float kDt = 1.0f / 60.0f;

class SceneGlue : public ::testing::Test {
protected:
    SceneGlue() {
        Corvel::ECSDefinitionReset::Run();
        Corvel::TypeRegistrar types;
        Corvel::RegisterFrameworkTypes(types);
        Corvel::ECSDefinition::Init<Corvel::ComponentList<Corvel::LifeTimeComponent>,
                                    Corvel::GroupList<Corvel::LifeTimeGroup>>();
    }
    ~SceneGlue() override { Corvel::ECSDefinitionReset::Run(); }

    // A static object with a box and an EntityComponent.
    SceneObject* Thing(Scene& in, glm::vec3 at, glm::vec3 size, bool trigger) {
        SceneObject* o = in.CreateObject(trigger ? "Zone" : "Ground");
        o->transform().localPosition = at;
        auto* box = o->AddBehaviour<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        o->AddBehaviour<EntityComponent>();
        return o;
    }
    // A kinematic ball stays where the test puts it; any other one is moved by the physics and
    // falls.
    Rigidbody* Ball(glm::vec3 at, bool kinematic) {
        SceneObject* o = scene.CreateObject("Ball");
        o->transform().localPosition = at;
        o->AddBehaviour<SphereCollider>();
        auto* body = o->AddBehaviour<Rigidbody>();
        body->isKinematic = kinematic;
        return body;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Physics::Step(scene, kDt);
    }

    Scene scene{"glue"};
};

TEST_F(SceneGlue, ACollisionReachesTheCallbackWithTheEntityOnce) {
    // The box is 1 high and centred at y = -0.5, so its top face lies at y = 0.
    SceneObject* ground = Thing(scene, {0, -0.5f, 0}, {10, 1, 10}, false);
    auto* handler = ground->AddBehaviour<CollisionHandler>();
    handler->entity = ground->GetComponent<EntityComponent>();
    struct Call {
        Entity* entity;
        Collider* other;
    };
    std::vector<Call> calls;
    handler->onCollisionEnter = [&](Entity* e, const Collision& c) {
        calls.push_back({e, c.collider});
    };
    Rigidbody* ball = Ball({0, 2, 0}, false);
    // 120 steps of 1/60 s are two seconds, enough to fall from y = 2 and then lie on the ground.
    // The contact that lasts must not call the enter callback again.
    Steps(120);
    ASSERT_EQ(calls.size(), 1u);
    // The handler holds an EntityComponent, but the callback receives the Entity it resolves to.
    EXPECT_EQ(calls[0].entity, handler->entity->ToEntity());
    EXPECT_EQ(calls[0].entity->sceneObject, ground);
    // The collider in the collision is the other party's, the ball's, not the ground's own box.
    EXPECT_EQ(calls[0].other, ball->sceneObject()->GetComponent<Collider>());
}

TEST_F(SceneGlue, ATriggerEntryReachesTheCallbackWithTheEntityOnce) {
    // The zone is 2 deep around z = 5, so it reaches from z = 4 to z = 6 and a ball at the origin
    // starts well outside.
    SceneObject* zone = Thing(scene, {0, 0, 5}, {2, 2, 2}, true);
    auto* handler = zone->AddBehaviour<TriggerHandler>();
    handler->entity = zone->GetComponent<EntityComponent>();
    std::vector<std::pair<Entity*, Collider*>> calls;
    handler->onTriggerEnter = [&](Entity* e, Collider& other) { calls.emplace_back(e, &other); };
    Rigidbody* carried = Ball({0, 0, 0}, true);
    Steps(2);
    EXPECT_TRUE(calls.empty());
    carried->transform()->SetPosition({0, 0, 5});
    // The ball stays inside for all ten steps, and that still counts as one entry.
    Steps(10);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first->sceneObject, zone);
    EXPECT_EQ(calls[0].second, carried->sceneObject()->GetComponent<Collider>());
    // A trigger handler is not told about collisions, nor a collision handler about triggers.
    auto* wrongKind = zone->AddBehaviour<CollisionHandler>();
    int told = 0;
    wrongKind->onCollisionEnter = [&](Entity*, const Collision&) { ++told; };
    // One step outside and one back inside make a second entry, so the count goes from 1 to 2.
    // Without the step outside the ball would never have left.
    carried->transform()->SetPosition({0, 0, 0});
    Steps(1);
    carried->transform()->SetPosition({0, 0, 5});
    Steps(1);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(told, 0);
}

TEST_F(SceneGlue, WithoutACallbackOrAnEntityNothingBreaks) {
    SceneObject* ground = Thing(scene, {0, -0.5f, 0}, {10, 1, 10}, false);
    ground->AddBehaviour<CollisionHandler>();  // nobody listens
    auto* noEntity = ground->AddBehaviour<CollisionHandler>();
    // Starts from a marker that is never dereferenced. Finding nullptr at the end therefore proves
    // that the callback ran and was given no entity, which a null start could not show.
    Entity* seen = reinterpret_cast<Entity*>(1);
    noEntity->onCollisionEnter = [&](Entity* e, const Collision&) { seen = e; };
    // The ball starts down at the ground, so three steps are enough for a contact.
    Ball({0, 0.5f, 0}, false);
    Steps(3);
    EXPECT_EQ(seen, nullptr);
}

TEST_F(SceneGlue, ACopyKeepsItsOwnEntityButNotTheCallback) {
    Scene store("templates");
    store.isTemplateStore = true;
    SceneObject* prefab = Thing(store, {0, -0.5f, 0}, {10, 1, 10}, false);
    auto* original = prefab->AddBehaviour<CollisionHandler>();
    original->entity = prefab->GetComponent<EntityComponent>();
    int toldOriginal = 0;
    original->onCollisionEnter = [&](Entity*, const Collision&) { ++toldOriginal; };

    SceneObject* copy = Instantiate(*prefab, scene);
    auto* handler = copy->GetComponent<CollisionHandler>();
    ASSERT_NE(handler, nullptr);
    // The reference must be moved over to the copy's own component. If it still pointed into the
    // prefab, the callback would report the template's entity.
    EXPECT_EQ(handler->entity, copy->GetComponent<EntityComponent>());
    // Callbacks are not carried over by Instantiate, so whoever makes a copy has to attach its
    // listener anew.
    EXPECT_FALSE(handler->onCollisionEnter);
    Entity* seen = nullptr;
    handler->onCollisionEnter = [&](Entity* e, const Collision&) { seen = e; };
    Ball({0, 0.5f, 0}, false);
    Steps(3);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->sceneObject, copy);
    // The contact on the copy must not reach the listener on the prefab.
    EXPECT_EQ(toldOriginal, 0);
}

}  // namespace
