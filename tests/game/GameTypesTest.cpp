// The game's registration: every component id and group slot exactly as declared (the
// game's first, then the framework's), and the membership rule of the game's groups on a
// real chunk.
#include <typeindex>

#include <gtest/gtest.h>

#include "framework/ComponentChunk.h"
#include "framework/ECSDefinition.h"
#include "framework/Entity.h"
#include "framework/services/LifeTimeComponent.h"
#include "framework/services/LifeTimeGroup.h"
#include "framework/services/SpawnSoundComponent.h"
#include "framework/services/TopDownCharacterGroup.h"
#include "framework/services/TopDownCharacterMovementComponent.h"
#include "game/GameTypes.h"
#include "game/model/BigRodFishingComponent.h"
#include "game/model/BigRodFishingSpotGroup.h"
#include "game/model/CharacterComponent.h"
#include "game/model/CharacterGroup.h"
#include "game/model/CharacterPutableComponent.h"
#include "game/model/FishShadowComponent.h"
#include "game/model/FishShadowGroup.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/FishingSpotGroup.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/MergeAreaComponent.h"
#include "game/model/MoneyEffectComponent.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/NetFishingSpotGroup.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/ObjectLockGroup.h"
#include "game/model/RodFishingComponent.h"
#include "game/model/RodFishingSpotGroup.h"
#include "game/model/TapEffectComponent.h"
#include "game/model/TapEffectGroup.h"
#include "tests/framework/ECSDefinitionReset.h"

using Corvel::ECSDefinition;

namespace {

// Registers the real game types for each test, so the expected tables below are checked against
// the same RegisterGameTypes call that SystemWorld makes.
class GameEcsRegistration : public ::testing::Test {
protected:
    void SetUp() override {
        // The registration is static, so what an earlier test declared has to go first; otherwise
        // the ids here could depend on the order in which tests run.
        Corvel::ECSDefinitionReset::Run();
        Corvel::TypeRegistrar types;
        RegisterGameTypes(types);
        // The types are first collected in the registrar, then declared, and Init comes last, once
        // the full lists are known.
        types.DeclareEntityTypes();
        ECSDefinition::Init();
    }
    void TearDown() override { Corvel::ECSDefinitionReset::Run(); }
};

TEST_F(GameEcsRegistration, ComponentIdsFollowTheDeclarationOrder) {
    // The index in this table is the expected id: the game's twelve components take 0 to 11 and
    // the framework's three take 12 to 14. A component inserted in the middle shifts all ids after
    // it, so the table has to change with the declaration.
    const std::type_index expected[] = {
        typeid(BigRodFishingComponent),
        typeid(CharacterComponent),
        typeid(CharacterPutableComponent),
        typeid(FishingSpotComponent),
        typeid(FishShadowComponent),
        typeid(GetFishEffectComponent),
        typeid(MergeAreaComponent),
        typeid(MoneyEffectComponent),
        typeid(NetFishingComponent),
        typeid(ObjectLockComponent),
        typeid(RodFishingComponent),
        typeid(TapEffectComponent),
        typeid(Corvel::LifeTimeComponent),
        typeid(Corvel::SpawnSoundComponent),
        typeid(Corvel::TopDownCharacterMovementComponent),
    };
    // An assert and not an expect: with another count the loop below would compare against a table
    // that no longer fits.
    ASSERT_EQ(ECSDefinition::TypeNumbers, 15);
    for (int id = 0; id < 15; ++id) {
        EXPECT_EQ(ECSDefinition::GetComponentId(expected[id]), id) << expected[id].name();
        // The bit follows from the id, so id 3 has the mask 8. The 1 is widened to 64 bits before
        // the shift, to match the width of the mask.
        EXPECT_EQ(ECSDefinition::GetComponentBit(expected[id]), std::uint64_t{1} << id);
    }
    // The lookup by template argument must agree with the one by type_index; an early id and the
    // last one are sampled.
    EXPECT_EQ(ECSDefinition::GetComponentId<CharacterComponent>(), 1);
    EXPECT_EQ(ECSDefinition::GetComponentId<Corvel::TopDownCharacterMovementComponent>(), 14);
}

TEST_F(GameEcsRegistration, GroupSlotsFollowTheDeclarationOrder) {
    // Slots are numbered apart from component ids and start at 0 again: eight game groups, then
    // the framework's two at 8 and 9.
    const std::type_index expected[] = {
        typeid(BigRodFishingSpotGroup), typeid(CharacterGroup),
        typeid(FishingSpotGroup),       typeid(FishShadowGroup),
        typeid(NetFishingSpotGroup),    typeid(ObjectLockGroup),
        typeid(RodFishingSpotGroup),    typeid(TapEffectGroup),
        typeid(Corvel::LifeTimeGroup),  typeid(Corvel::TopDownCharacterGroup),
    };
    ASSERT_EQ(ECSDefinition::groupNumbers, 10);
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(ECSDefinition::GetComponentGroupIDSlot(expected[slot]), slot)
            << expected[slot].name();
    EXPECT_EQ(ECSDefinition::GetComponentGroupIDSlot<Corvel::TopDownCharacterGroup>(), 9);
}

// Every spot joins all three spot groups; data2 says which kind it is.
TEST_F(GameEcsRegistration, SpotGroupsHoldEverySpotWithTheSecondComponentOrNull) {
    // The components are declared before the entities that point to them, so they are destroyed
    // after them.
    FishingSpotComponent netSpot, rodSpot;
    NetFishingComponent net;
    RodFishingComponent rod;
    Corvel::Entity netEntity, rodEntity, lonelyNet;
    netEntity.AddComponent(&netSpot);
    netEntity.AddComponent(&net);
    rodEntity.AddComponent(&rodSpot);
    rodEntity.AddComponent(&rod);
    lonelyNet.AddComponent(&net);  // no spot component: never a member

    // The chunk gets a group object and that group's slot; both must name the same group type.
    Corvel::ComponentChunk chunk(std::make_unique<NetFishingSpotGroup>(),
                                 ECSDefinition::GetComponentGroupIDSlot<NetFishingSpotGroup>());
    for (Corvel::Entity* e : {&netEntity, &rodEntity, &lonelyNet}) chunk.AddEntity(e);
    // All three entities are offered and two are accepted. The one with a net but no spot is
    // turned away, so the first component decides membership and the second does not.
    ASSERT_EQ(chunk.GetEntityNumbers(), 2);

    std::vector<std::pair<FishingSpotComponent*, NetFishingComponent*>> seen;
    // The pointers are copied out in the callback, so the checks can run after the iteration.
    // Members come in the order in which they were added.
    chunk.Iterate<NetFishingSpotGroup>(
        [&](NetFishingSpotGroup& g) { seen.emplace_back(g.data1, g.data2); });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, &netSpot);
    EXPECT_EQ(seen[0].second, &net);
    EXPECT_EQ(seen[1].first, &rodSpot);
    // The rod spot is a member with no net component, so code that walks this group has to test
    // data2 before using it.
    EXPECT_EQ(seen[1].second, nullptr);
}

TEST_F(GameEcsRegistration, LifeTimeGroupRestartsTheLifetimeOnEveryJoin) {
    Corvel::LifeTimeComponent life;
    // A leftover count that is not 0, so the check after the join proves that joining reset it.
    life.timeCount = 2.5f;
    Corvel::Entity entity;
    entity.AddComponent(&life);
    Corvel::ComponentChunk chunk(std::make_unique<Corvel::LifeTimeGroup>(),
                                 ECSDefinition::GetComponentGroupIDSlot<Corvel::LifeTimeGroup>());
    chunk.AddEntity(&entity);
    EXPECT_FLOAT_EQ(life.timeCount, 0.0f);
    EXPECT_FLOAT_EQ(life.lifetime, 3.0f);

    // Ages the component again, then leaves and rejoins: the reset must happen on the second join
    // too, not just on the first.
    life.timeCount = 1.0f;
    chunk.RemoveEntity(&entity);
    chunk.AddEntity(&entity);
    EXPECT_FLOAT_EQ(life.timeCount, 0.0f);
    // One member and not two: the removal took the entity out before it was added again.
    EXPECT_EQ(chunk.GetEntityNumbers(), 1);
}

}  // namespace
