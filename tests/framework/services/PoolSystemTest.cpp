// The pool and the lifetime system together, as the game uses them: spawn through the
// host's spawn function, announce, let the lifetime run out, spawn again.
#include "framework/services/PoolSystem.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ECSDefinition.h"
#include "framework/EntityComponent.h"
#include "framework/EntityManager.h"
#include "framework/FrameworkTypes.h"
#include "framework/GameEvent.h"
#include "framework/GameFunction.h"
#include "framework/MasterSystem.h"
#include "framework/TypeRegistrar.h"
#include "framework/services/LifeTimeComponent.h"
#include "framework/services/LifeTimeGroup.h"
#include "framework/services/LifeTimeSystem.h"
#include "platform/scene/InstantiateTarget.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

using Corvel::Entity;
using Corvel::EntityComponent;
using Corvel::LifeTimeComponent;

// Spawns entities from templates and follows them through use, removal and reuse. Spawn asks the
// pool for an entity and then raises the spawned event; Frames runs the host's update, in which
// lifetimes count down. Once an entity is removed or its time runs out, its object is switched off
// and the pool can hand it out again. Templates live in one scene and the copies in another, so
// the copies can be counted on their own.
class PoolSystemTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    PoolSystemTest() {
        Corvel::ECSDefinitionReset::Run();
        Corvel::ECSDefinition::Init<Corvel::ComponentList<LifeTimeComponent>,
                                    Corvel::GroupList<Corvel::LifeTimeGroup>>();
        Corvel::TypeRegistrar types;
        Corvel::RegisterFrameworkTypes(types);
        store.isTemplateStore = true;
        ripple = MakeTemplate("Ripple", 0.5f);
        twin = MakeTemplate("Ripple", 0.5f);  // looks the same, is another template
        std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
        systems.push_back(std::make_unique<Corvel::PoolSystem>());
        systems.push_back(std::make_unique<Corvel::LifeTimeSystem>());
        host = std::make_unique<Corvel::MasterSystem>(nullptr, std::move(systems));
        // Relies on the pool having been pushed first into the list. The host owns the system, so
        // this pointer is good only while the host lives.
        pool = static_cast<Corvel::PoolSystem*>(host->systems[0].get());
    }
    ~PoolSystemTest() override {
        // The host goes before the definitions are reset, because its systems and entities were
        // built on them.
        host.reset();
        Corvel::ECSDefinitionReset::Run();
    }

    EntityComponent* MakeTemplate(const char* name, float lifetime) {
        SceneObject* root = store.CreateObject(name);
        auto* prefab = root->AddBehaviour<EntityComponent>();
        auto life = std::make_unique<LifeTimeComponent>();
        life->lifetime = lifetime;
        prefab->components.push_back(std::move(life));
        return prefab;
    }
    Entity* Spawn(EntityComponent* prefab) {
        // Handing out and announcing are two steps: the pool only supplies the entity, and the
        // event tells the other systems that its life begins. Nothing is announced when the pool
        // returns null.
        Entity* entity = host->gameFunction->onSpawnEntityFromPool(prefab);
        if (entity) host->gameEvent->onSpawnedEntity.Raise(entity);
        return entity;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host->OnUpdate(Frame);
    }
    int Live() {
        // Every entity in the group counts as 1, so the sum is the number of entities whose
        // lifetime is running.
        return host->entityManager->Count<Corvel::LifeTimeGroup>([](auto&) { return 1; });
    }

    Scene store{"templates"};
    Scene level{"level"};
    // Declared after the level it refers to. The copies the pool makes land in that scene.
    InstantiateTarget into{level};
    EntityComponent* ripple = nullptr;
    EntityComponent* twin = nullptr;
    std::unique_ptr<Corvel::MasterSystem> host;
    Corvel::PoolSystem* pool = nullptr;
};

TEST_F(PoolSystemTest, ARemovedEntityIsTheNextOneHandedOut) {
    Entity* first = Spawn(ripple);
    Entity* second = Spawn(ripple);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    host->gameEvent->onRemovedEntity.Raise(first);
    EXPECT_FALSE(first->sceneObject->ActiveSelf());
    EXPECT_EQ(Spawn(ripple), first);
    EXPECT_TRUE(first->sceneObject->ActiveSelf());
    // The pool keeps an entry for an entity while it is in use too, so removing and reusing the
    // first one leaves the count at two.
    EXPECT_EQ(pool->Entries(ripple)->size(), 2u);
}

TEST_F(PoolSystemTest, TemplatesAreToldApartByIdentity) {
    Entity* a = Spawn(ripple);
    host->gameEvent->onRemovedEntity.Raise(a);
    // The twin has the same name and lifetime, so a pool that matched on either would wrongly
    // return the entity just freed.
    Entity* b = Spawn(twin);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool->Entries(ripple)->size(), 1u);
    EXPECT_EQ(pool->Entries(twin)->size(), 1u);
}

TEST_F(PoolSystemTest, AnEntitySwitchedOffBySomethingElseIsNotHandedOutAgain) {
    Entity* live = Spawn(ripple);
    live->sceneObject->SetActive(false);  // hidden by its owner, still in use
    // An inactive object is not the sign of a free entity; only its removal is.
    EXPECT_NE(Spawn(ripple), live);
}

TEST_F(PoolSystemTest, LifetimesRunOutAndReusedEntitiesStartAfresh) {
    Entity* entity = Spawn(ripple);
    Frames(29);  // 0.483 s of 0.5
    EXPECT_EQ(Live(), 1);
    // The 30th frame brings the count to 0.5 s, and reaching the lifetime is enough to end it.
    Frames(1);
    EXPECT_EQ(Live(), 0);
    EXPECT_FALSE(entity->sceneObject->ActiveSelf());

    // Announced again, it lives its whole time once more.
    EXPECT_EQ(Spawn(ripple), entity);
    // The old count had already reached the lifetime. Left as it was, the reused entity would end
    // in its first frame.
    EXPECT_EQ(entity->GetComponent<LifeTimeComponent>()->timeCount, 0.0f);
    Frames(29);
    EXPECT_EQ(Live(), 1);
    Frames(1);
    EXPECT_EQ(Live(), 0);
}

TEST_F(PoolSystemTest, AZeroLifetimeEndsInTheFirstFrame) {
    EntityComponent* flash = MakeTemplate("Flash", 0.0f);
    Spawn(flash);
    // Lifetimes are checked in the update and not when the entity is announced, so even a zero one
    // is live until the first frame.
    EXPECT_EQ(Live(), 1);
    Frames(1);
    EXPECT_EQ(Live(), 0);
}

TEST_F(PoolSystemTest, SteadySpawningStopsMakingCopies) {
    for (int round = 0; round < 5; ++round) {
        Spawn(ripple);
        Spawn(ripple);
        // 31 frames last longer than 0.5 s, so both entities are free again before the next round.
        Frames(31);
    }
    // Ten spawns over five rounds are served by the two copies made in the first.
    EXPECT_EQ(pool->Entries(ripple)->size(), 2u);
    EXPECT_EQ(level.Objects().size(), 2u);
}

}  // namespace
