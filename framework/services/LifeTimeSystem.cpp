// LifeTimeSystem: one count per entity, removal when it reaches the lifetime.
#include "framework/services/LifeTimeSystem.h"

#include "framework/EntityManager.h"
#include "framework/GameEvent.h"
#include "framework/services/LifeTimeGroup.h"

namespace Corvel {

void LifeTimeSystem::OnUpdate(float deltaTime) {
    entityManager->Foreach<LifeTimeGroup>(
        [this](LifeTimeGroup& group, float dt) { Tick(group, dt); }, deltaTime);
}

void LifeTimeSystem::Tick(LifeTimeGroup& group, float deltaTime) {
    LifeTimeComponent* life = group.lifeTimeComponent;
    if (!life) return;
    life->timeCount += deltaTime;
    if (life->lifetime <= life->timeCount) gameEvent->onRemovedEntity.Raise(life->owner);
}

}  // namespace Corvel
