// TopdownCharacterMovementSystem: walks the entities of TopDownCharacterGroup on the ground
// plane from their movement input. The visual turns toward the input at a bounded rate;
// the step is refused when any ray of the entity's fan meets a collider on its avoid
// layers, but the turn is kept, so a character pressed against a wall still faces where
// it is told to go. Nothing in the game registers it; games built on the framework do.
#pragma once

#include <glm/glm.hpp>

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"
#include "platform/physics/RaycastHit.h"

namespace Corvel {

class TopDownCharacterGroup;

class TopdownCharacterMovementSystem : public AGameSystem, public IUpdateSystem {
public:
    // Inputs this short or shorter move nothing and turn nothing.
    static constexpr float MinimumInput = 0.001f;

    void OnUpdate(float deltaTime) override;

    // `current` turned toward `target` by at most maxRadians, its length kept. A zero
    // vector on either side, or a limit that is not above zero, gives `current` back.
    static glm::vec3 RotateTowards(glm::vec3 current, glm::vec3 target, float maxRadians);

private:
    void Move(TopDownCharacterGroup& group, float deltaTime);

    RaycastHit hit;  // reused by every line test
};

}  // namespace Corvel
