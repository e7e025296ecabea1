// PoolSystem: reuse by template, first parked entry first.
#include "framework/services/PoolSystem.h"

#include "framework/Entity.h"
#include "framework/EntityComponent.h"
#include "framework/GameEvent.h"
#include "framework/GameFunction.h"
#include "platform/scene/SceneObject.h"

namespace Corvel {

void PoolSystem::SetupEvents() {
    gameFunction->onSpawnEntityFromPool = [this](EntityComponent* prefab) {
        return OnSpawnEntityFromPool(prefab);
    };
    gameEvent->onRemovedEntity.Subscribe<&PoolSystem::OnRemovedEntity>(this);
}

Entity* PoolSystem::OnSpawnEntityFromPool(EntityComponent* prefab) {
    if (!prefab) return nullptr;
    std::vector<Pooled>& list = pool[prefab];
    // Only what the pool itself parked is handed out again: an entity something else has
    // switched off is still someone's live entity.
    for (Pooled& entry : list) {
        if (!entry.parked) continue;
        entry.parked = false;
        if (entry.entity->sceneObject) entry.entity->sceneObject->SetActive(true);
        return entry.entity;
    }
    Entity* entity = GameFunction::DefaultSpawnEntity(prefab);
    if (!entity) return nullptr;
    places[entity] = {prefab, list.size()};
    list.push_back(Pooled{entity, false});
    return entity;
}

void PoolSystem::OnRemovedEntity(Entity* entity) {
    if (!entity) return;
    if (entity->sceneObject) entity->sceneObject->SetActive(false);
    auto at = places.find(entity);
    if (at == places.end()) return;  // a level entity: switched off, never handed out
    pool[at->second.first][at->second.second].parked = true;
}

const std::vector<PoolSystem::Pooled>* PoolSystem::Entries(const EntityComponent* prefab) const {
    auto it = pool.find(prefab);
    return it == pool.end() ? nullptr : &it->second;
}

}  // namespace Corvel
