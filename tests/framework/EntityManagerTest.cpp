/*
 * These tests cover the path from the lifecycle events to the groups. Raising onSpawnedEntity or
 * onRemovedEntity on the hub makes the manager offer the entity to its chunks, one per registered
 * group, and the typed queries are then answered by the chunk at that group's slot. The manager
 * subscribes when it is built and must unsubscribe before it goes away.
 */
#include "framework/EntityManager.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "FrameworkTestTypes.h"
#include "framework/GameEvent.h"

namespace {

using Corvel::Entity;
using Corvel::EntityManager;
using Corvel::GameEvent;
using namespace fwtest;

class EntityManagerTest : public FrameworkTest {
protected:
    // Declared before the manager so that it is destroyed after it: the manager still needs the
    // hub to unsubscribe.
    GameEvent hub;
    EntityManager manager{&hub};
};

TEST_F(EntityManagerTest, OneChunkPerRegisteredGroupAtItsSlot) {
    EXPECT_EQ(manager.groupNumbers, 3);
    // The position in componentChunks equals the group's slot, which lets a query find its chunk
    // by index.
    ASSERT_EQ(manager.componentChunks.size(), 3u);
    EXPECT_EQ(manager.componentChunks[0]->ViewType(), typeid(PositionGroup));
    EXPECT_EQ(manager.componentChunks[1]->ViewType(), typeid(MoverGroup));
    EXPECT_EQ(manager.componentChunks[2]->groupSlotID, 2);
    EXPECT_EQ(&manager.Chunk<HealthGroup>(), manager.componentChunks[2].get());
}

TEST_F(EntityManagerTest, AnAnnouncedEntityJoinsEveryGroupItQualifiesFor) {
    Entity* mover = Spawn<Position, Velocity>();
    Entity* patient = Spawn<Health>();
    // One event is enough for both PositionGroup and MoverGroup. HealthGroup does not take the
    // mover, because it has no Health.
    hub.onSpawnedEntity.Raise(mover);
    hub.onSpawnedEntity.Raise(patient);
    EXPECT_EQ(manager.GetEntityNumbers<PositionGroup>(), 1);
    EXPECT_EQ(manager.GetEntityNumbers<MoverGroup>(), 1);
    EXPECT_EQ(manager.GetFirst<HealthGroup>(), patient);

    hub.onRemovedEntity.Raise(mover);
    EXPECT_EQ(manager.GetEntityNumbers<PositionGroup>(), 0);
    EXPECT_EQ(manager.GetFirst<MoverGroup>(), nullptr);
    EXPECT_EQ(manager.GetEntityNumbers<HealthGroup>(), 1);
}

TEST_F(EntityManagerTest, TheManagerIsTheFirstSubscriberOfTheLifecycleEvents) {
    // Starting at -1 separates a handler that was not called from one that saw an empty group.
    int spawnedSeen = -1, removedSeen = -1;
    int probe = 0;
    // Subscribed after the manager, so by the time this handler runs the group already holds the
    // entity. The removal handler likewise sees it gone.
    hub.onSpawnedEntity.Subscribe(
        &probe, [&](Entity*) { spawnedSeen = manager.GetEntityNumbers<PositionGroup>(); });
    hub.onRemovedEntity.Subscribe(
        &probe, [&](Entity*) { removedSeen = manager.GetEntityNumbers<PositionGroup>(); });
    Entity* e = Spawn<Position>();
    hub.onSpawnedEntity.Raise(e);
    EXPECT_EQ(spawnedSeen, 1);
    hub.onRemovedEntity.Raise(e);
    EXPECT_EQ(removedSeen, 0);
}

TEST_F(EntityManagerTest, RetiringAnUnannouncedEntityLeavesOtherGroupsAlone) {
    Entity* patient = Spawn<Health>();
    Entity* catchOnly = Spawn<Position>();  // a rod catch that was never announced
    hub.onSpawnedEntity.Raise(patient);
    // The unannounced entity has 0 in every group slot, and 0 is also the patient's index in
    // HealthGroup. Trusting that number would retire the patient.
    hub.onRemovedEntity.Raise(catchOnly);
    EXPECT_EQ(manager.GetFirst<HealthGroup>(), patient);
    EXPECT_EQ(manager.GetEntityNumbers<PositionGroup>(), 0);
    // No view exists in this chunk, so listing index 0 as free would hand out a view that is not
    // there.
    EXPECT_TRUE(manager.Chunk<PositionGroup>().bannedIndex.empty());
}

TEST_F(EntityManagerTest, APooledEntityIsAMemberAgainAfterReannouncement) {
    Entity* a = Spawn<Position>();
    Entity* b = Spawn<Position>();
    Entity* c = Spawn<Position>();
    for (Entity* e : {a, b}) hub.onSpawnedEntity.Raise(e);
    hub.onRemovedEntity.Raise(a);
    hub.onSpawnedEntity.Raise(c);  // takes a's view
    // a still carries the stale index 0, which now belongs to c. It must not pass for a member on
    // that account, so it gets a new view after b, at index 2.
    hub.onSpawnedEntity.Raise(a);  // back, under a new index
    EXPECT_EQ(a->groupIds[0], 2);
    std::vector<Entity*> seen;
    manager.Foreach<PositionGroup>([&](PositionGroup& view) { seen.push_back(view.entity); });
    EXPECT_EQ(seen, (std::vector<Entity*>{c, b, a}));
}

TEST_F(EntityManagerTest, QueriesAreServedByTheGroupsChunk) {
    Entity* near = Spawn<Position, Velocity>(glm::vec3(1.0f, 0.0f, 0.0f));
    // far has no Velocity but still joins MoverGroup through its Position, so the callables below
    // must cope with a null data2.
    Entity* far = Spawn<Position>(glm::vec3(5.0f, 0.0f, 0.0f));
    near->GetComponent<Velocity>()->speed = 2.0f;
    for (Entity* e : {near, far}) hub.onSpawnedEntity.Raise(e);

    // From x = 4, far is 1 away and near is 3 away.
    EXPECT_EQ(manager.GetClosestEntityToPoint<PositionGroup>(glm::vec3(4.0f, 0.0f, 0.0f)), far);
    EXPECT_EQ(manager.GetEntitiesCloseToPoint<MoverGroup>(glm::vec3(0.0f), 10.0f),
              (std::vector<Entity*>{near, far}));
    EXPECT_EQ(manager.Count<MoverGroup>([](MoverGroup& g) { return g.data2 ? 1 : 0; }), 1);
    EXPECT_FALSE(manager.Check<MoverGroup>([](MoverGroup& g) { return g.data2 != nullptr; }));
    EXPECT_EQ(manager.GetEntityToValue<MoverGroup>(
                  [](MoverGroup& g, int v) { return g.data2 && g.data2->speed == float(v); }, 2),
              near);
    float sum = 0.0f;
    manager.Foreach<MoverGroup>([&](MoverGroup&, float dt) { sum += dt; }, 0.25f);
    // Two members each add 0.25.
    EXPECT_FLOAT_EQ(sum, 0.5f);
}

TEST_F(EntityManagerTest, ADestroyedManagerNoLongerListens) {
    Entity* e = Spawn<Position>();
    // OnDestroy must unsubscribe by itself. The manager's destructor still runs at the end of the
    // test, so tearing down twice has to work.
    manager.OnDestroy();
    hub.onSpawnedEntity.Raise(e);
    EXPECT_EQ(manager.GetEntityNumbers<PositionGroup>(), 0);
    EXPECT_EQ(hub.onSpawnedEntity.Count(), 0);

    auto second = std::make_unique<EntityManager>(&hub);
    // This manager is destroyed without a call to OnDestroy, so the destructor has to unsubscribe.
    // Otherwise the next Raise would call into a dead object.
    second.reset();  // unsubscribes: the hub can still be raised
    hub.onSpawnedEntity.Raise(e);
    EXPECT_EQ(hub.onRemovedEntity.Count(), 0);
}

}  // namespace
