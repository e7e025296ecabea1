// TopdownCharacterMovementSystem on a real host: a walker with a visual child, walls on a
// layer of their own, frames driven by hand.
#include "framework/services/TopdownCharacterMovementSystem.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ComponentList.h"
#include "framework/ECSDefinition.h"
#include "framework/EntityComponent.h"
#include "framework/GameEvent.h"
#include "framework/GroupList.h"
#include "framework/MasterSystem.h"
#include "framework/services/TopDownCharacterGroup.h"
#include "framework/services/TopDownCharacterMovementComponent.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

using Corvel::TopDownCharacterMovementComponent;
using Corvel::TopdownCharacterMovementSystem;

// The yaw of a direction, in degrees from +z toward +x.
float Yaw(glm::vec3 v) {
    return glm::degrees(std::atan2(v.x, v.z));
}

// One host, one scene, one walker; a fresh one per case.
class World {
public:
    World() {
        Corvel::ECSDefinitionReset::Run();
        Corvel::ECSDefinition::Init<Corvel::ComponentList<TopDownCharacterMovementComponent>,
                                    Corvel::GroupList<Corvel::TopDownCharacterGroup>>();
        wallLayer = Layers::Define("Wall");
        std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
        systems.push_back(std::make_unique<TopdownCharacterMovementSystem>());
        host = std::make_unique<Corvel::MasterSystem>(nullptr, std::move(systems));
    }
    ~World() {
        host.reset();
        Corvel::ECSDefinitionReset::Run();
        Layers::Reset();
    }

    // A walker at the origin facing +z, 2 units per second, input +z, walls on the mask.
    TopDownCharacterMovementComponent& Walker(int rays = 3) {
        SceneObject* object = scene.CreateObject("Walker");
        visual = scene.CreateObject("Body", &object->transform());
        auto* authored = object->AddBehaviour<Corvel::EntityComponent>();
        auto movement = std::make_unique<TopDownCharacterMovementComponent>();
        movement->graphicRoot = &visual->transform();
        movement->speed = 2.0f;
        movement->movementInput = {0.0f, 0.0f, 1.0f};
        movement->castRayNumbers = rays;
        movement->avoidLayerMask = LayerMask::FromLayer(wallLayer);
        auto* raw = movement.get();
        authored->components.push_back(std::move(movement));
        walker = &object->transform();
        host->gameEvent->onSpawnedEntity.Raise(authored->ToEntity());
        return *raw;
    }
    // A 0.2 unit cube whose centre lies `distance` away at `yaw` degrees from +z.
    SceneObject* Wall(float distance, float yaw, int layer) {
        SceneObject* o = scene.CreateObject("Wall");
        const float r = glm::radians(yaw);
        o->transform().localPosition = {distance * std::sin(r), 0.0f, distance * std::cos(r)};
        o->layer = layer;
        o->AddBehaviour<BoxCollider>()->size = glm::vec3(0.2f);
        return o;
    }
    void Frame(float dt = 0.5f) { host->OnUpdate(dt); }
    glm::vec3 Position() const { return walker->Position(); }
    float VisualYaw() const { return Yaw(visual->transform().Forward()); }

    // Walls first, so the host is gone before the scene it walks.
    Scene scene{"TopDown"};
    std::unique_ptr<Corvel::MasterSystem> host;
    Transform* walker = nullptr;
    SceneObject* visual = nullptr;
    int wallLayer = -1;
};

class TopdownMovement : public ::testing::Test, public World {};

TEST_F(TopdownMovement, AFreeWalkerMovesAlongItsInputAndFacesIt) {
    TopDownCharacterMovementComponent& movement = Walker();
    movement.movementInput = {0.5f, 0.0f, 0.0f};  // half strength, toward +x
    Frame(0.5f);
    EXPECT_NEAR(Position().x, 0.5f, 1e-5f);  // 0.5 × 2 u/s × 0.5 s
    EXPECT_NEAR(Position().z, 0.0f, 1e-5f);
    EXPECT_NEAR(VisualYaw(), 90.0f, 1e-3f);  // 3.14 rad allowed, 90° needed
    // The walker's own transform is moved, not turned: only the visual faces the input.
    EXPECT_NEAR(Yaw(walker->Forward()), 0.0f, 1e-4f);
}

TEST_F(TopdownMovement, TheTurnIsBoundedByRotationSpeed) {
    TopDownCharacterMovementComponent& movement = Walker();
    movement.rotationSpeed = 1.0f;
    movement.movementInput = {-1.0f, 0.0f, 0.0f};
    Frame(0.5f);
    EXPECT_NEAR(VisualYaw(), -glm::degrees(0.5f), 1e-3f);
    Frame(0.5f);
    Frame(0.5f);
    Frame(0.5f);  // 2 rad in all, past the 90° needed
    EXPECT_NEAR(VisualYaw(), -90.0f, 1e-3f);
    // Facing straight away, it still turns (about up, staying level).
    movement.movementInput = {1.0f, 0.0f, 0.0f};
    Frame(0.5f);
    EXPECT_NEAR(std::abs(VisualYaw()), 90.0f - glm::degrees(0.5f), 1e-2f);
    EXPECT_NEAR(visual->transform().Forward().y, 0.0f, 1e-5f);
}

// Step 1 and extra range 1: the fan reaches 2 units. A wall off to one side is seen only
// by a ray that points at it.
TEST(TopdownMovementCases, TheFanOfRaysDecidesWhatBlocks) {
    struct Case {
        int rays;
        float distance, yaw;
        bool blocked;
    } cases[] = {
        {1, 1.5f, 0.0f, true},    // straight ahead, within the reach
        {1, 1.5f, 10.0f, false},  // one ray looks only ahead
        {3, 1.5f, 10.0f, true},   // the +10° ray finds it
        {3, 1.5f, -10.0f, true},  // and the -10° one on the other side
        {3, 1.5f, 20.0f, false},  // beyond the fan
        {3, 2.5f, 0.0f, false},   // beyond step + castExtraRange
        {3, 1.95f, 0.0f, true},   // its near face is inside the extra range
        {0, 1.5f, 0.0f, false},   // no rays: nothing is ever in the way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rays << " rays, wall at " << c.distance << " u, " << c.yaw << " degrees");
        World world;
        world.Walker(c.rays).speed = 2.0f;
        world.Wall(c.distance, c.yaw, world.wallLayer);
        world.Frame(0.5f);
        EXPECT_NEAR(world.Position().z, c.blocked ? 0.0f : 1.0f, 1e-5f);
    }
}

TEST_F(TopdownMovement, ABlockedWalkerStillTurnsTowardItsInput) {
    TopDownCharacterMovementComponent& movement = Walker();
    movement.rotationSpeed = 1.0f;
    movement.movementInput = {1.0f, 0.0f, 0.0f};
    Wall(1.0f, 90.0f, wallLayer);
    Frame(0.5f);
    EXPECT_EQ(Position(), glm::vec3(0.0f));
    EXPECT_NEAR(VisualYaw(), glm::degrees(0.5f), 1e-3f);
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_EQ(Position(), glm::vec3(0.0f));
    EXPECT_NEAR(VisualYaw(), 86.0f, 0.1f);  // 1.5 rad: still turning, never moving
}

TEST_F(TopdownMovement, OnlyTheAvoidLayersBlock) {
    TopDownCharacterMovementComponent& movement = Walker();
    Wall(1.0f, 0.0f, 0);  // Default, not on the mask
    Frame(0.5f);
    EXPECT_NEAR(Position().z, 1.0f, 1e-5f);

    Wall(2.5f, 0.0f, wallLayer);  // 1.5 ahead of where it stands now
    Frame(0.5f);
    EXPECT_NEAR(Position().z, 1.0f, 1e-5f);

    // Walls everywhere, and an empty mask: nothing is an obstacle.
    movement.avoidLayerMask = LayerMask{};
    Frame(0.5f);
    EXPECT_NEAR(Position().z, 2.0f, 1e-5f);
}

TEST_F(TopdownMovement, MovingThroughWallsSkipsTheTestAndTheTurn) {
    TopDownCharacterMovementComponent& movement = Walker();
    movement.moveThroughWall = true;
    movement.movementInput = {1.0f, 0.0f, 0.0f};
    Wall(0.5f, 90.0f, wallLayer);
    Frame(0.5f);
    EXPECT_NEAR(Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(VisualYaw(), 0.0f, 1e-4f);
}

TEST(TopdownMovementCases, ANearZeroInputDoesNothing) {
    for (glm::vec3 input :
         {glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 0.001f), glm::vec3(0.0007f, 0.0f, -0.0007f)}) {
        World world;
        TopDownCharacterMovementComponent& movement = world.Walker();
        movement.movementInput = input;
        world.Frame(0.5f);
        EXPECT_EQ(world.Position(), glm::vec3(0.0f));
        EXPECT_NEAR(world.VisualYaw(), 0.0f, 1e-5f);
    }
}

TEST(TopdownRotateTowards, KeepsTheLengthAndNeverOvershoots) {
    const glm::vec3 forward(0.0f, 0.0f, 2.0f);
    const glm::vec3 turned =
        TopdownCharacterMovementSystem::RotateTowards(forward, {1.0f, 0.0f, 0.0f}, 0.25f);
    EXPECT_NEAR(glm::length(turned), 2.0f, 1e-5f);
    EXPECT_NEAR(Yaw(turned), glm::degrees(0.25f), 1e-3f);
    const glm::vec3 arrived =
        TopdownCharacterMovementSystem::RotateTowards(forward, {3.0f, 0.0f, 0.0f}, 10.0f);
    EXPECT_NEAR(arrived.x, 2.0f, 1e-5f);
    EXPECT_NEAR(arrived.z, 0.0f, 1e-5f);
    EXPECT_EQ(TopdownCharacterMovementSystem::RotateTowards(forward, glm::vec3(0.0f), 1.0f),
              forward);
    // A negative turning rate (a typing error in content) leaves it as it is.
    EXPECT_EQ(TopdownCharacterMovementSystem::RotateTowards(forward, {1.0f, 0.0f, 0.0f}, -0.5f),
              forward);
}

}  // namespace
