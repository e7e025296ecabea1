// FishShadowMovementSystem: the dark fish shapes swimming in every stage's water, showing
// which kinds live there. Each stage gets its kinds' shadows once the level has loaded;
// every frame each shadow swims forward at its own speed and steers toward a random point
// of its stage's water, drawing a new one when it gets there (or as near as its turning
// lets it). Pure decoration.
#pragma once

#include <glm/glm.hpp>

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"

class FishShadowGroup;
class Stage;

class FishShadowMovementSystem : public Corvel::AGameSystem, public Corvel::IUpdateSystem {
public:
    // A shadow closer to its target than the root of this (squared distance) has arrived.
    static constexpr float cutOffDistance = 0.1f;
    // A little over the turning radius, so a shadow circling its target is within it.
    static constexpr float TurningRadiusMargin = 1.1f;

    void OnLoaded() override;
    void OnUpdate(float deltaTime) override;

    void SetupFishShadow(Stage* stage);
    void Iterate(FishShadowGroup& group, float deltaTime);

    // One shadow's turn and stroke: turns from `rotation` toward `target` by at most
    // rotateSpeed × deltaTime degrees, then moves along the new forward.
    // The squared distance within which a shadow has reached its target: the cut-off, or
    // the square of its turning radius when that is larger.
    static float ArrivalDistanceSquared(float movementSpeed, float rotateSpeed);
    static void Swim(glm::vec3& position, glm::quat& rotation, glm::vec3 target,
                     float movementSpeed, float rotateSpeed, float deltaTime);
};
