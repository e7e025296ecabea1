/*
 * Checks an entity's component slots, bit mask and owner links, and how EntityComponent turns its
 * authored list into an entity. AddComponent puts a component in the slot of its type's id and
 * sets the matching bit; ToEntity does so for the whole list and also sets each component's owner.
 * Slots are plain pointers: the components belong to the EntityComponent's list or are locals of
 * the test. With the fixture's order, Position, Velocity and Health have bits 1, 2 and 4.
 */
#include "framework/Entity.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <typeindex>

#include <gtest/gtest.h>

#include "FrameworkTestTypes.h"
#include "framework/EntityComponent.h"
#include "framework/FrameworkTypes.h"
#include "platform/reflection/TypeRegistry.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

using Corvel::ECSDefinition;
using Corvel::Entity;
using Corvel::EntityComponent;
using namespace fwtest;

class EntityTest : public FrameworkTest {
protected:
    // Runs after the base constructor has filled ECSDefinition. TypeRegistry is a separate table;
    // Stray gets no entry in it, and the copy test below expects a Stray to come out as null.
    void SetUp() override {
        Corvel::TypeRegistrar types;
        Corvel::RegisterFrameworkTypes(types);
        TypeRegistry::Register<Position>("Position");
        TypeRegistry::Register<Velocity>("Velocity");
        TypeRegistry::Register<Health>("Health");
    }
};

TEST_F(EntityTest, TablesAreSizedByTheRegistry) {
    Entity entity;
    // One slot per component type and one id per group; both happen to be 3 here.
    EXPECT_EQ(entity.components.size(), 3u);
    ASSERT_EQ(entity.groupIds.size(), 3u);
    EXPECT_TRUE(std::all_of(entity.groupIds.begin(), entity.groupIds.end(),
                            [](int id) { return id == 0; }));
    EXPECT_EQ(entity.bits, 0u);
    EXPECT_EQ(entity.sceneObject, nullptr);
}

TEST_F(EntityTest, AddGetAndRemoveComponents) {
    Entity entity;
    Position first, second;
    Health health;
    entity.AddComponent(&first);
    entity.AddComponent(&health);
    EXPECT_EQ(entity.GetComponent<Position>(), &first);
    EXPECT_EQ(entity.GetComponent<Velocity>(), nullptr);
    // Position gives 1 and Health gives 4; the middle bit, Velocity's, stays 0.
    EXPECT_EQ(entity.bits, 0b101u);
    EXPECT_EQ(first.owner, nullptr);  // adding does not claim the component

    entity.AddComponent(&second);  // replaces the slot
    EXPECT_EQ(entity.GetComponent<Position>(), &second);

    // Removing empties the slot and clears the bit, and leaves Health's slot and bit alone.
    entity.RemoveComponent(&second);
    EXPECT_EQ(entity.GetComponent<Position>(), nullptr);
    EXPECT_FALSE(entity.HasComponents(ECSDefinition::GetComponentBit<Position>()));
    EXPECT_FALSE(entity.HasComponents<Position>());
    EXPECT_TRUE(entity.HasComponents<Health>());
}

TEST_F(EntityTest, HasComponentsAsksForEveryBit) {
    Entity entity;
    Position position;
    Velocity velocity;
    entity.AddComponent(&position);
    entity.AddComponent(&velocity);
    EXPECT_TRUE(entity.HasComponents(0));
    EXPECT_TRUE(entity.HasComponents({}));
    EXPECT_TRUE(entity.HasComponents(0b011));
    // The entity has 0b011, so two of the three bits asked for are there. A test for any shared
    // bit would wrongly say yes.
    EXPECT_FALSE(entity.HasComponents(0b111));
    EXPECT_TRUE((entity.HasComponents<Position, Velocity>()));
    EXPECT_FALSE((entity.HasComponents<Position, Health>()));
    EXPECT_TRUE(entity.HasComponents(std::vector<std::type_index>{typeid(Velocity)}));
    EXPECT_THROW(entity.HasComponents<Stray>(), std::out_of_range);
}

TEST_F(EntityTest, ToEntityBuildsOnceAndClaimsTheComponents) {
    SceneObject* object = scene.CreateObject("fisherman");
    auto* authored = object->AddBehaviour<EntityComponent>();
    authored->components.push_back(std::make_unique<Position>());
    authored->components.push_back(std::make_unique<Health>());
    EXPECT_EQ(authored->owner, nullptr);

    Entity* entity = authored->ToEntity();
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(authored->owner, entity);
    EXPECT_EQ(entity->sceneObject, object);
    EXPECT_EQ(entity->transform, &object->transform());
    // The slot holds the very object that the list owns, not a copy, so the entity's pointers are
    // good only while the list keeps its components.
    EXPECT_EQ(entity->GetComponent<Position>(), authored->components[0].get());
    EXPECT_EQ(authored->components[1]->owner, entity);

    // The list is read on the first call only. A component pushed after that gets no slot and no
    // bit, so the list must be complete before ToEntity.
    authored->components.push_back(std::make_unique<Velocity>());
    EXPECT_EQ(authored->ToEntity(), entity);  // the same entity, nothing added again
    EXPECT_EQ(entity->GetComponent<Velocity>(), nullptr);
    EXPECT_EQ(entity->bits, 0b101u);
}

TEST_F(EntityTest, TheLaterOfTwoComponentsOfOneTypeTakesTheSlot) {
    // There is no scene object behind this one; ToEntity builds an entity all the same.
    EntityComponent authored;
    authored.components.push_back(std::make_unique<Position>());
    authored.components.push_back(std::make_unique<Position>());
    Entity* entity = authored.ToEntity();
    // Both want slot 0 and are added in list order, so the second overwrites the first. Owners are
    // set for the whole list, not just for what ended up in a slot.
    EXPECT_EQ(entity->GetComponent<Position>(), authored.components[1].get());
    EXPECT_EQ(authored.components[0]->owner, entity);  // unreachable, but still claimed
}

TEST_F(EntityTest, AnUnregisteredComponentLeavesNoHalfBuiltEntity) {
    EntityComponent authored;
    authored.components.push_back(std::make_unique<Position>());
    authored.components.push_back(std::make_unique<Stray>());
    EXPECT_THROW(authored.ToEntity(), std::out_of_range);
    // Position comes first and is valid, but neither owner may be set after the throw: a later
    // ToEntity would hand out the unfinished entity, and the component would point at one that is
    // gone.
    EXPECT_EQ(authored.owner, nullptr);
    EXPECT_EQ(authored.components[0]->owner, nullptr);
}

// Ids and bits are remembered by type; a rebuilt registry must not be answered from
// what an earlier one said.
TEST_F(EntityTest, ARebuiltRegistryGivesTheNewIdsAndBits) {
    Position position;
    Health health;
    Stray stray;
    {
        // This first round makes the old order's ids known, Position 0 and Health 2, so that stale
        // answers could show after the rebuild.
        Entity entity;
        entity.AddComponent(&position);
        entity.AddComponent(&health);
        EXPECT_EQ(entity.bits, 0b101u);
    }
    Corvel::ECSDefinitionReset::Run();
    // Now Health is 0, Stray 1 and Position 2. With the old ids, Position would land in slot 0.
    ECSDefinition::Init<Corvel::ComponentList<Health, Stray, Position>, Groups>();
    Entity entity;
    entity.AddComponent(&position);
    entity.AddComponent(&health);
    entity.AddComponent(&stray);
    EXPECT_EQ(entity.bits, 0b111u);
    EXPECT_EQ(entity.components[0], &health);
    EXPECT_EQ(entity.components[1], &stray);
    EXPECT_EQ(entity.components[2], &position);
    entity.RemoveComponent(&health);
    // Health's bit is now 1, so 0b111 becomes 0b110; clearing its old bit, 4, would leave 0b011.
    EXPECT_EQ(entity.bits, 0b110u);
    EXPECT_EQ(entity.GetComponent<Health>(), nullptr);

    // A type unknown to the registry is refused every time, not remembered as known.
    Corvel::ECSDefinitionReset::Run();
    ECSDefinition::Init<Components, Groups>();
    Entity again;
    EXPECT_THROW(again.AddComponent(&stray), std::out_of_range);
    EXPECT_THROW(again.AddComponent(&stray), std::out_of_range);
    EXPECT_EQ(again.bits, 0u);
    again.AddComponent(&health);
    // Health is back at id 2, so its bit is 4 again.
    EXPECT_EQ(again.bits, 0b100u);
}

TEST_F(EntityTest, ACopiedComponentBelongsToNoEntity) {
    Position original;
    original.x = 2.5f;
    Entity entity;
    original.owner = &entity;
    Position copy(original);
    // The fields are copied but the owner is not, since the entity's slot does not hold the copy.
    EXPECT_EQ(copy.owner, nullptr);
    EXPECT_FLOAT_EQ(copy.x, 2.5f);
}

TEST_F(EntityTest, ACopiedEntityComponentClonesItsComponentsAndHasNoEntity) {
    EntityComponent original;
    auto position = std::make_unique<Position>();
    position->x = 4.0f;
    original.components.push_back(std::move(position));
    original.components.push_back(std::make_unique<Health>());
    original.components.push_back(nullptr);
    original.enabled = false;
    // Called before Stray is added, because an unregistered type makes ToEntity throw. The null
    // entry is passed over.
    original.ToEntity();
    original.components.push_back(std::make_unique<Stray>());  // cannot be copied

    EntityComponent copy(original);
    EXPECT_EQ(copy.owner, nullptr);
    EXPECT_FALSE(copy.enabled);
    // Entries that are null or cannot be copied stay in the list as null, so the others keep their
    // index.
    ASSERT_EQ(copy.components.size(), 4u);
    auto* copiedPosition = dynamic_cast<Position*>(copy.components[0].get());
    ASSERT_NE(copiedPosition, nullptr);
    EXPECT_NE(copiedPosition, original.components[0].get());
    EXPECT_FLOAT_EQ(copiedPosition->x, 4.0f);
    EXPECT_EQ(copiedPosition->owner, nullptr);
    EXPECT_NE(dynamic_cast<Health*>(copy.components[1].get()), nullptr);
    EXPECT_EQ(copy.components[2], nullptr);
    EXPECT_EQ(copy.components[3], nullptr);

    // Works despite the two null entries, and builds an entity separate from the original's.
    Entity* entity = copy.ToEntity();
    EXPECT_NE(entity, original.owner);
    EXPECT_EQ(entity->GetComponent<Position>(), copiedPosition);
}

}  // namespace
