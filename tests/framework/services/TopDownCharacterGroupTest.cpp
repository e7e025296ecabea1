// TopDownCharacterGroup: joining builds the fan of obstacle rays around the direction of
// travel and keeps the entity's transform.
#include <gtest/gtest.h>

#include "framework/ComponentList.h"
#include "framework/ECSDefinition.h"
#include "framework/Entity.h"
#include "framework/GroupList.h"
#include "framework/services/TopDownCharacterGroup.h"
#include "framework/services/TopDownCharacterMovementComponent.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "tests/framework/ECSDefinitionReset.h"

using namespace Corvel;

namespace {

// The group is tested on its own, without a host: a case assembles an entity by hand, calls Init
// on the group and reads the ray rotations left in the movement component. YawOf turns each
// rotation into an angle in degrees so the fan can be compared with plain numbers. The ECS
// definition is global and gives the component its bit, so the fixture resets and initialises it
// before each case and resets it again afterwards.
class TopDownGroup : public ::testing::Test {
protected:
    void SetUp() override {
        ECSDefinitionReset::Run();
        ECSDefinition::Init<ComponentList<TopDownCharacterMovementComponent>,
                            GroupList<TopDownCharacterGroup>>();
    }
    void TearDown() override { ECSDefinitionReset::Run(); }
};

// The yaw of a ray rotation, measured from +z toward +x.
float YawOf(const glm::quat& q) {
    glm::vec3 f = q * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(TopDownGroup, ThreeRaysTenDegreesApartAreCentredOnTheInput) {
    Scene scene("TopDown");
    SceneObject* object = scene.CreateObject("Walker");
    TopDownCharacterMovementComponent movement;
    movement.castRayNumbers = 3;
    movement.castAngle = 10.0f;
    Entity entity;
    entity.sceneObject = object;
    entity.transform = &object->transform();
    entity.AddComponent(&movement);

    TopDownCharacterGroup group;
    EXPECT_EQ(group.GetTargetBits(),
              ECSDefinition::GetComponentBit<TopDownCharacterMovementComponent>());
    // Init takes the component and the transform from the entity, so both must be in place by now.
    group.Init(&entity);
    EXPECT_EQ(group.characterMovement, &movement);
    EXPECT_EQ(group.transform, &object->transform());
    ASSERT_EQ(movement.castRotations.size(), 3u);
    // The yaws fit (i - (n - 1) / 2) × castAngle: for three rays, -1, 0 and 1 times 10.
    EXPECT_NEAR(YawOf(movement.castRotations[0]), -10.0f, 1e-4f);
    EXPECT_NEAR(YawOf(movement.castRotations[1]), 0.0f, 1e-4f);
    EXPECT_NEAR(YawOf(movement.castRotations[2]), 10.0f, 1e-4f);

    // Joining again rebuilds the fan rather than adding to it.
    movement.castRayNumbers = 2;
    group.Init(&entity);
    ASSERT_EQ(movement.castRotations.size(), 2u);
    // With an even count no ray points straight ahead: -0.5 and 0.5 times 10.
    EXPECT_NEAR(YawOf(movement.castRotations[0]), -5.0f, 1e-4f);
    EXPECT_NEAR(YawOf(movement.castRotations[1]), 5.0f, 1e-4f);
}

TEST_F(TopDownGroup, NoRaysForACountBelowOne) {
    TopDownCharacterMovementComponent movement;
    // A negative count turned into an unsigned size would be enormous, so it has to give an empty
    // fan instead.
    movement.castRayNumbers = -2;
    TopDownCharacterGroup::BuildCastRotations(movement);
    EXPECT_TRUE(movement.castRotations.empty());
}

TEST_F(TopDownGroup, FreshComponentDefaults) {
    TopDownCharacterMovementComponent movement;
    // This rate is in radians per second, while castAngle is in degrees.
    EXPECT_FLOAT_EQ(movement.rotationSpeed, 6.28f);
    EXPECT_EQ(movement.castRayNumbers, 1);
    EXPECT_FLOAT_EQ(movement.castAngle, 10.0f);
    EXPECT_FLOAT_EQ(movement.castExtraRange, 1.0f);
    EXPECT_FALSE(movement.moveThroughWall);
}

}  // namespace
