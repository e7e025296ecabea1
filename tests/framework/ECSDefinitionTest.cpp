/*
 * Checks how the process-wide type registry hands out ids, bits and group slots, and how it
 * answers for unknown, repeated or too many types. The fixture fills the registry with three
 * components and three groups before each test and resets it afterwards. A test that needs other
 * types must run ECSDefinitionReset first, because Init leaves a registry that is already
 * initialized as it is. The expected numbers follow the order of the lists in
 * FrameworkTestTypes.h, so reordering those lists changes them.
 */
#include "framework/ECSDefinition.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "FrameworkTestTypes.h"
#include "framework/EntityManager.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

using Corvel::ECSDefinition;
using namespace fwtest;

// The message of the exception `call` throws, or "" when it throws none of that kind.
template <class E, class F>
std::string MessageOf(F&& call) {
    // Only E and types derived from it are caught. Any other exception passes through to the test,
    // so "" means that the call returned normally.
    try {
        call();
    } catch (const E& error) {
        return error.what();
    }
    return "";
}

class ECSDefinitionTest : public FrameworkTest {};

TEST_F(ECSDefinitionTest, IdsBitsAndSlotsFollowTheRegistrationOrder) {
    EXPECT_TRUE(ECSDefinition::initialized);
    EXPECT_EQ(ECSDefinition::TypeNumbers, 3);
    EXPECT_EQ(ECSDefinition::groupNumbers, 3);
    EXPECT_EQ(ECSDefinition::GetComponentId<Position>(), 0);
    EXPECT_EQ(ECSDefinition::GetComponentId<Velocity>(), 1);
    // An id is the type's place in the component list and its bit is 1 << id: Health comes third,
    // so it has id 2 and bit 4.
    EXPECT_EQ(ECSDefinition::GetComponentId(typeid(Health)), 2);
    EXPECT_EQ(ECSDefinition::GetComponentBit<Health>(), 4u);
    EXPECT_EQ(ECSDefinition::GetComponentBit(typeid(Velocity)), 2u);
    EXPECT_EQ(ECSDefinition::entityIdTable.at(typeid(Health)), 2);
    EXPECT_EQ(ECSDefinition::entityBitTable.at(typeid(Position)), 1u);
    // Group slots are counted from 0 on their own, so MoverGroup may have slot 1 while Velocity
    // has id 1.
    EXPECT_EQ(ECSDefinition::GetComponentGroupIDSlot<PositionGroup>(), 0);
    EXPECT_EQ(ECSDefinition::GetComponentGroupIDSlot(typeid(MoverGroup)), 1);
    EXPECT_EQ(ECSDefinition::groupIdSlotTable.at(typeid(HealthGroup)), 2);
}

TEST_F(ECSDefinitionTest, ASecondInitChangesNothing) {
    // Both forms of Init are tried, the stored registration and the explicit lists. Had either one
    // run, Stray would have an id and the last check would not throw.
    ECSDefinition::SetRegistration([](ECSDefinition::Registrar& r) { r.Component<Stray>(); });
    ECSDefinition::Init();
    ECSDefinition::Init<Corvel::ComponentList<Stray>, Corvel::GroupList<>>();
    EXPECT_EQ(ECSDefinition::TypeNumbers, 3);
    EXPECT_EQ(ECSDefinition::GetComponentId<Position>(), 0);
    EXPECT_THROW(ECSDefinition::GetComponentId<Stray>(), std::out_of_range);
}

TEST_F(ECSDefinitionTest, UnregisteredLookupsThrowNamingTheType) {
    const std::string name = "fwtest::Stray";
    const std::string group = "fwtest::StrayGroup";
    // Built on a filled registry, so AddComponent below fails on the unknown type and not on empty
    // tables.
    Corvel::Entity entity;
    Corvel::EntityManager manager(nullptr);
    const std::string messages[] = {
        MessageOf<std::out_of_range>([] { ECSDefinition::GetComponentId<Stray>(); }),
        MessageOf<std::out_of_range>([] { ECSDefinition::GetComponentId(typeid(Stray)); }),
        MessageOf<std::out_of_range>([] { ECSDefinition::GetComponentBit<Stray>(); }),
        MessageOf<std::out_of_range>([] { ECSDefinition::GetComponentBit(typeid(Stray)); }),
        MessageOf<std::out_of_range>([&] { entity.GetComponent<Stray>(); }),
        MessageOf<std::out_of_range>([&] {
            Stray stray;
            entity.AddComponent(&stray);
        }),
    };
    for (const auto& message : messages)
        EXPECT_NE(message.find(name), std::string::npos) << message;

    const std::string groupMessages[] = {
        MessageOf<std::out_of_range>([] { ECSDefinition::GetComponentGroupIDSlot<StrayGroup>(); }),
        MessageOf<std::out_of_range>(
            [] { ECSDefinition::GetComponentGroupIDSlot(typeid(StrayGroup)); }),
        MessageOf<std::out_of_range>([&] { manager.GetFirst<StrayGroup>(); }),
        MessageOf<std::out_of_range>([&] { manager.Foreach<StrayGroup>([](StrayGroup&) {}); }),
    };
    for (const auto& message : groupMessages)
        EXPECT_NE(message.find(group), std::string::npos) << message;
    // A lookup that inserted a default entry would give Stray id 0, which is Position's, and later
    // lookups would then succeed.
    EXPECT_FALSE(ECSDefinition::entityIdTable.count(typeid(Stray)));  // nothing was added
}

TEST_F(ECSDefinitionTest, ResetForgetsEverything) {
    Corvel::ECSDefinitionReset::Run();
    EXPECT_FALSE(ECSDefinition::initialized);
    EXPECT_EQ(ECSDefinition::TypeNumbers, 0);
    EXPECT_EQ(ECSDefinition::groupNumbers, 0);
    EXPECT_TRUE(ECSDefinition::entityIdTable.empty());
    EXPECT_TRUE(ECSDefinition::GroupTypes().empty());
    // Position had id 0 until the reset, so a remembered answer would show up here as a missing
    // exception.
    EXPECT_THROW(ECSDefinition::GetComponentId<Position>(), std::out_of_range);
    EXPECT_THROW(ECSDefinition::GetComponentGroupIDSlot<PositionGroup>(), std::out_of_range);
    ECSDefinition::Init();  // no registration any more
    EXPECT_EQ(ECSDefinition::TypeNumbers, 0);
}

TEST_F(ECSDefinitionTest, ATypeListedTwiceLeavesTheRegistryEmpty) {
    Corvel::ECSDefinitionReset::Run();
    // The inner parentheses keep the commas between template arguments from splitting the macro's
    // own arguments.
    EXPECT_THROW(
        (ECSDefinition::Init<Corvel::ComponentList<Position, Position>, Corvel::GroupList<>>()),
        std::logic_error);
    // The first Position would be valid alone, yet it must be gone too: a failed Init leaves no
    // partial table and does not count as initialized.
    EXPECT_FALSE(ECSDefinition::initialized);
    EXPECT_EQ(ECSDefinition::TypeNumbers, 0);
    EXPECT_THROW(ECSDefinition::GetComponentId<Position>(), std::out_of_range);
}

TEST_F(ECSDefinitionTest, AnEntityBuiltBeforeInitHasEmptyTables) {
    Corvel::ECSDefinitionReset::Run();
    // An entity sizes its tables when it is built, and a later Init does not resize them. Reading
    // a component then gives null, while adding one throws before a bit is set.
    Corvel::Entity early;
    ECSDefinition::Init<Components, Groups>();
    EXPECT_TRUE(early.components.empty());
    EXPECT_TRUE(early.groupIds.empty());
    EXPECT_EQ(early.GetComponent<Position>(), nullptr);
    Position position;
    EXPECT_THROW(early.AddComponent(&position), std::logic_error);
    EXPECT_EQ(early.bits, 0u);
}

// 65 distinct component types, made by a template.
template <int N>
struct Numbered : Corvel::IComponent {};

// Declared without a body because it is used only inside decltype. FirstNumbered<3> becomes
// ComponentList<Numbered<0>, Numbered<1>, Numbered<2>>.
template <int... Ns>
auto NumberedList(std::integer_sequence<int, Ns...>) -> Corvel::ComponentList<Numbered<Ns>...>;
template <int N>
using FirstNumbered = decltype(NumberedList(std::make_integer_sequence<int, N>{}));

// The fold over the comma operator runs the lambda once per number, in order. Each run has an
// entity of its own, so its mask holds a single bit.
template <int... Ns>
void ExpectOneBitEach(std::integer_sequence<int, Ns...>) {
    (
        [] {
            Numbered<Ns> component;
            Corvel::Entity entity;
            entity.AddComponent(&component);
            EXPECT_EQ(entity.bits, ECSDefinition::GetComponentBit<Numbered<Ns>>()) << Ns;
            // The 1 must be 64 bits wide before the shift, since shifting a 32-bit int by 32 or
            // more is undefined.
            EXPECT_EQ(entity.bits, std::uint64_t{1} << Ns) << Ns;
            EXPECT_EQ(entity.GetComponent<Numbered<Ns>>(), &component);
        }(),
        ...);
}

TEST_F(ECSDefinitionTest, SixtyFourTypesEachSetTheirOwnBit) {
    Corvel::ECSDefinitionReset::Run();
    ECSDefinition::Init<FirstNumbered<64>, Corvel::GroupList<>>();
    EXPECT_EQ(ECSDefinition::TypeNumbers, 64);
    EXPECT_EQ(ECSDefinition::GetComponentBit<Numbered<63>>(), std::uint64_t{1} << 63);
    ExpectOneBitEach(std::make_integer_sequence<int, 64>{});
}

TEST_F(ECSDefinitionTest, ASixtyFifthTypeIsRefused) {
    Corvel::ECSDefinitionReset::Run();
    // The types run from Numbered<0> to Numbered<64>, so the 65th, which the message must name, is
    // Numbered<64>.
    const std::string message = MessageOf<std::length_error>(
        [] { ECSDefinition::Init<FirstNumbered<65>, Corvel::GroupList<>>(); });
    EXPECT_NE(message.find("Numbered<64>"), std::string::npos) << message;
    EXPECT_EQ(ECSDefinition::TypeNumbers, 0);
    EXPECT_THROW(ECSDefinition::GetComponentId<Numbered<0>>(), std::out_of_range);
}

}  // namespace
