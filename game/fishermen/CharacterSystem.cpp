/*
 * Adds an entity's CharacterComponent to the shared list in GameStat when it is spawned and takes
 * it out when it is removed; other entities are ignored. A fisherman spawned before SetupEvents
 * has run would be missing from the list.
 */
#include "game/fishermen/CharacterSystem.h"

#include <algorithm>

#include "framework/Entity.h"
#include "framework/GameEvent.h"
#include "game/model/CharacterComponent.h"
#include "game/model/GameStat.h"

void CharacterSystem::SetupEvents() {
    gameEvent->onSpawnedEntity.Subscribe(this, &CharacterSystem::OnSpawnedEntity);
    gameEvent->onRemovedEntity.Subscribe(this, &CharacterSystem::OnRemovedEntity);
}

void CharacterSystem::OnSpawnedEntity(Corvel::Entity* entity) {
    if (auto* character = entity->GetComponent<CharacterComponent>())
        gameStat->characterComponents.push_back(character);
}

void CharacterSystem::OnRemovedEntity(Corvel::Entity* entity) {
    auto* character = entity->GetComponent<CharacterComponent>();
    if (!character) return;
    auto& list = gameStat->characterComponents;
    // The others keep their order, and a fisherman who is not listed changes nothing.
    if (auto it = std::find(list.begin(), list.end(), character); it != list.end()) list.erase(it);
}
