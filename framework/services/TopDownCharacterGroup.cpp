// TopDownCharacterGroup: membership by the movement component; Init builds the ray fan.
#include "framework/services/TopDownCharacterGroup.h"

#include "framework/ECSDefinition.h"
#include "framework/Entity.h"
#include "platform/math/Quaternion.h"

namespace Corvel {

// Entities are chosen by the movement component's bit; joining then caches that component and the
// entity's transform, and fills the component's ray fan once so the per-frame walk finds its
// rotations ready. A later change to castRayNumbers or castAngle takes effect only when
// BuildCastRotations runs again.
std::uint64_t TopDownCharacterGroup::GetTargetBits() {
    return ECSDefinition::GetComponentBit<TopDownCharacterMovementComponent>();
}

void TopDownCharacterGroup::Init(Entity* entity) {
    characterMovement =
        entity ? entity->GetComponent<TopDownCharacterMovementComponent>() : nullptr;
    transform = entity ? entity->transform : nullptr;
    if (characterMovement) BuildCastRotations(*characterMovement);
}

std::unique_ptr<ComponentGroup> TopDownCharacterGroup::CreateInstance(Entity*) {
    return std::make_unique<TopDownCharacterGroup>();
}

void TopDownCharacterGroup::BuildCastRotations(TopDownCharacterMovementComponent& movement) {
    movement.castRotations.clear();
    const int count = movement.castRayNumbers;
    if (count < 1) return;
    movement.castRotations.reserve(static_cast<std::size_t>(count));
    // Centres the fan: 3 rays at 10 degrees give -10, 0 and 10, while 2 give -5 and 5, with no ray
    // straight ahead.
    const float middle = static_cast<float>(count - 1) / 2.0f;
    for (int i = 0; i < count; ++i) {
        const float degrees = movement.castAngle * (static_cast<float>(i) - middle);
        movement.castRotations.push_back(
            Quaternion::AngleAxis(degrees, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
}

}  // namespace Corvel
