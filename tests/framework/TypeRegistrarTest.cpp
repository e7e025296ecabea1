// One registration line per type: a component gets its content name and its id at once,
// ids and slots follow the lines even when components and groups interleave, and the list
// outlives the registrar (the program builds the tables long after registering).
#include "framework/TypeRegistrar.h"

#include <gtest/gtest.h>

#include "FrameworkTestTypes.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

using Corvel::ECSDefinition;
using namespace fwtest;

class TypeRegistrarTest : public ::testing::Test {
protected:
    TypeRegistrarTest() { Corvel::ECSDefinitionReset::Run(); }
    ~TypeRegistrarTest() override { Corvel::ECSDefinitionReset::Run(); }
};

TEST_F(TypeRegistrarTest, ComponentsAndGroupsNumberInTheOrderOfTheLines) {
    {
        Corvel::TypeRegistrar types;
        types.Component<Health>("Health");
        types.Group<HealthGroup>();
        types.Behaviour<Corvel::EntityComponent>("EntityComponent");
        types.Component<Position>("Position");
        types.Group<PositionGroup>();
        types.DeclareEntityTypes();
    }
    ECSDefinition::Init();

    EXPECT_EQ(ECSDefinition::TypeNumbers, 2);
    EXPECT_EQ(ECSDefinition::GetComponentId<Health>(), 0);
    EXPECT_EQ(ECSDefinition::GetComponentId<Position>(), 1);
    EXPECT_EQ(ECSDefinition::groupNumbers, 2);
    EXPECT_EQ(ECSDefinition::GetComponentGroupIDSlot<HealthGroup>(), 0);
    EXPECT_EQ(ECSDefinition::GetComponentGroupIDSlot<PositionGroup>(), 1);

    const RegisteredType* health = TypeRegistry::Find("Health");
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health, TypeRegistry::For<Health>());
    EXPECT_EQ(TypeRegistry::For<Corvel::EntityComponent>(), TypeRegistry::Find("EntityComponent"));
}

}  // namespace
