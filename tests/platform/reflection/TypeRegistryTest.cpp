// The type registry: names and C++ types both ways, dynamic types of polymorphic objects,
// copies through the registry, casts to a base that does not start the object, and
// lookups of what was never registered.
#include <gtest/gtest.h>

#include "platform/reflection/TypeRegistry.h"
#include "tests/platform/ContentTestTypes.h"

using namespace content_test;

namespace {

// SetUp runs before each test in the same process, so the types are registered repeatedly; that
// works because registering a known pair of name and type returns the existing entry.
class TypeRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTypes(); }
};

TEST_F(TypeRegistryTest, FindsByNameByTypeAndByDynamicType) {
    const RegisteredType* mover = TypeRegistry::Find("TestMover");
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->name, "TestMover");
    EXPECT_EQ(mover->type, std::type_index(typeid(TestMover)));
    // Both lookups lead to the same entry, so entries can be compared by address.
    EXPECT_EQ(TypeRegistry::For<TestMover>(), mover);
    EXPECT_TRUE(mover->IsBehaviour());
    EXPECT_FALSE(mover->IsDataAsset());
    EXPECT_TRUE(TypeRegistry::Find("TestFish")->IsDataAsset());

    TestLink link;
    // The reference hides the concrete type: the static type is TestComponent, and only the
    // dynamic type leads to TestLink.
    const TestComponent& asComponent = link;
    EXPECT_EQ(TypeRegistry::Of(asComponent), TypeRegistry::Find("TestLink"));
    EXPECT_EQ(TypeRegistry::NameOf(typeid(asComponent)), "TestLink");
}

TEST_F(TypeRegistryTest, UnknownNamesAndTypesGiveNothing) {
    EXPECT_EQ(TypeRegistry::Find("NoSuchType"), nullptr);
    EXPECT_EQ(TypeRegistry::For<UnregisteredBehaviour>(), nullptr);
    UnregisteredBehaviour b;
    // Naming Behaviour as the static type does not help: the lookup goes by the object's dynamic
    // type. Clone gives null as well, instead of a copy cut down to the base.
    EXPECT_EQ(TypeRegistry::Of<Behaviour>(b), nullptr);
    EXPECT_EQ(TypeRegistry::Clone<Behaviour>(b), nullptr);
    // Without an entry the qualified C++ name is returned, so a message can still say which type
    // it was.
    EXPECT_EQ(TypeRegistry::NameOf(typeid(UnregisteredBehaviour)),
              "content_test::UnregisteredBehaviour");
}

TEST_F(TypeRegistryTest, RegisteringAgainIsHarmlessAndAConflictKeepsTheFirst) {
    const RegisteredType* first = TypeRegistry::Find("TestBait");
    EXPECT_EQ(TypeRegistry::Register<TestBait>("TestBait"), first);
    // Another type under a taken name, and a registered type under a second name.
    EXPECT_EQ(TypeRegistry::Register<TestCircle>("TestBait"), first);
    // The return value is the entry the type already has, not a sign that the new name was taken;
    // the lookup of OtherBait below shows that it was not.
    EXPECT_EQ(TypeRegistry::Register<TestBait>("OtherBait"), first);
    EXPECT_EQ(TypeRegistry::Find("OtherBait"), nullptr);
    EXPECT_EQ(TypeRegistry::For<TestBait>(), first);
}

TEST_F(TypeRegistryTest, CreatesAndCopiesThroughTheEntry) {
    const RegisteredType* link = TypeRegistry::Find("TestLink");
    std::unique_ptr<TestComponent> made = link->Create<TestComponent>();
    ASSERT_NE(made, nullptr);
    auto* typed = dynamic_cast<TestLink*>(made.get());
    ASSERT_NE(typed, nullptr);
    // 7 is the tag of a fresh TestLink, so the object was properly constructed.
    EXPECT_EQ(typed->tag, 7);
    // Not a Shape: nothing is made (and nothing leaks, which the sanitizer checks).
    EXPECT_EQ(link->Create<Shape>(), nullptr);

    // Moves the tag away from its initial 7, so a clone that was merely created anew and not
    // copied would be noticed.
    typed->tag = 3;
    TestHealth health;
    typed->health = &health;
    std::unique_ptr<TestComponent> copy = TypeRegistry::Clone(*made);
    auto* copied = dynamic_cast<TestLink*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, typed);
    EXPECT_EQ(copied->tag, 3);
    // The pointer is copied as it is: both links share one health, which neither owns.
    EXPECT_EQ(copied->health, &health);
}

TEST_F(TypeRegistryTest, CastFindsTheBaseInsideTheObject) {
    const RegisteredType* link = TypeRegistry::Find("TestLink");
    TestLink object;
    // A dynamic_cast to void* gives the address of the complete object. Cast starts from that
    // address, not from the address of a base inside it.
    void* mostDerived = dynamic_cast<void*>(static_cast<TestComponent*>(&object));
    EXPECT_EQ(mostDerived, &object);
    EXPECT_EQ(link->Cast<TestComponent>(mostDerived), static_cast<TestComponent*>(&object));
    EXPECT_EQ(link->Cast<Tagged>(mostDerived), static_cast<Tagged*>(&object));
    // Keeps the test meaningful: if TestComponent sat at the start of TestLink, a Cast that merely
    // relabelled the pointer would pass too.
    EXPECT_NE(static_cast<void*>(link->Cast<TestComponent>(mostDerived)), mostDerived);
    EXPECT_EQ(link->Cast<Shape>(mostDerived), nullptr);
    EXPECT_EQ(link->Cast<Behaviour>(mostDerived), nullptr);

    const RegisteredType* mover = TypeRegistry::Find("TestMover");
    TestMover m;
    EXPECT_EQ(mover->Cast<Behaviour>(&m), &m);
    // A type can be cast to itself as well as to its base, while an unrelated registered type
    // gives null.
    EXPECT_EQ(mover->Cast<TestMover>(&m), &m);
    EXPECT_EQ(mover->Cast<TestEntity>(&m), nullptr);
}

}  // namespace
