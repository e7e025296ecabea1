// TopDownCharacterGroup: the view the top-down movement walks, written by hand: besides
// the component it keeps the entity's transform, and joining builds the component's fan
// of obstacle rays, centred on the direction of travel.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/ComponentGroup.h"
#include "framework/services/TopDownCharacterMovementComponent.h"

class Transform;

namespace Corvel {

class TopDownCharacterGroup : public ComponentGroup {
public:
    TopDownCharacterMovementComponent* characterMovement = nullptr;
    Transform* transform = nullptr;

    std::uint64_t GetTargetBits() override;
    void Init(Entity* entity) override;
    std::unique_ptr<ComponentGroup> CreateInstance(Entity* entity) override;

    // castRayNumbers rotations about world up by castAngle × (i − (n − 1) ÷ 2) degrees.
    // A count below 1 gives no rays (the movement then never sees a wall).
    static void BuildCastRotations(TopDownCharacterMovementComponent& movement);
};

}  // namespace Corvel
