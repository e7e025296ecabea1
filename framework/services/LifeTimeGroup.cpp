// LifeTimeGroup: membership by the lifetime component alone; Init restarts the count.
#include "framework/services/LifeTimeGroup.h"

#include "framework/ECSDefinition.h"
#include "framework/Entity.h"

namespace Corvel {

std::uint64_t LifeTimeGroup::GetTargetBits() {
    return ECSDefinition::GetComponentBit<LifeTimeComponent>();
}

void LifeTimeGroup::Init(Entity* entity) {
    lifeTimeComponent = entity ? entity->GetComponent<LifeTimeComponent>() : nullptr;
    if (lifeTimeComponent) lifeTimeComponent->timeCount = 0.0f;
}

std::unique_ptr<ComponentGroup> LifeTimeGroup::CreateInstance(Entity*) {
    return std::make_unique<LifeTimeGroup>();
}

}  // namespace Corvel
