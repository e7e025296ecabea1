#include "framework/EntityManager.h"

#include "framework/GameEvent.h"

namespace Corvel {

EntityManager::EntityManager(GameEvent* hub) : groupNumbers(ECSDefinition::groupNumbers) {
    componentChunks.resize(static_cast<std::size_t>(groupNumbers));
    for (const auto& group : ECSDefinition::GroupTypes()) {
        const int slot = ECSDefinition::GetComponentGroupIDSlot(group.type);
        componentChunks[static_cast<std::size_t>(slot)] = group.makeChunk(slot);
    }
    targetBits.assign(componentChunks.size(), ~std::uint64_t{0});
    for (std::size_t i = 0; i < componentChunks.size(); ++i)
        if (componentChunks[i]) targetBits[i] = componentChunks[i]->bits;
    if (hub) {
        hub->onSpawnedEntity.Subscribe(this, &EntityManager::AddEntity);
        hub->onRemovedEntity.Subscribe(this, &EntityManager::RemoveEntity);
        gameEvent = hub;
    }
}

EntityManager::~EntityManager() { Detach(); }

void EntityManager::AddEntity(Entity* entity) {
    if (!entity) return;
    for (std::size_t i = 0; i < targetBits.size(); ++i)
        if ((targetBits[i] & ~entity->bits) == 0 && componentChunks[i])
            componentChunks[i]->AddEntity(entity);
}

void EntityManager::RemoveEntity(Entity* entity) {
    if (!entity) return;
    for (std::size_t i = 0; i < targetBits.size(); ++i)
        if ((targetBits[i] & ~entity->bits) == 0 && componentChunks[i])
            componentChunks[i]->RemoveEntity(entity);
}

void EntityManager::OnDestroy() {
    for (auto& chunk : componentChunks)
        if (chunk) chunk->OnDestroy();
    Detach();
}

void EntityManager::Detach() {
    if (!gameEvent) return;
    gameEvent->onSpawnedEntity.Unsubscribe(this, &EntityManager::AddEntity);
    gameEvent->onRemovedEntity.Unsubscribe(this, &EntityManager::RemoveEntity);
    gameEvent = nullptr;
}

}  // namespace Corvel
