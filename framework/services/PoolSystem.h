// PoolSystem: every entity made in play comes from here and goes back here; nothing is
// destroyed while the scene lives. It replaces the host's spawn function with the pooled
// one: a parked entity of the same template is woken and handed out as it was left (the
// spawner sets what it relies on), else a new copy is made and kept. A removed entity is
// deactivated and parked for reuse.
#pragma once

#include <unordered_map>
#include <vector>

#include "framework/AGameSystem.h"

namespace Corvel {

class Entity;
class EntityComponent;

class PoolSystem : public AGameSystem {
public:
    struct Pooled {
        Entity* entity = nullptr;
        bool parked = false;
    };

    void SetupEvents() override;

    Entity* OnSpawnEntityFromPool(EntityComponent* prefab);
    void OnRemovedEntity(Entity* entity);

    // Entities made from the template so far, in creation order (tests, tools).
    const std::vector<Pooled>* Entries(const EntityComponent* prefab) const;

private:
    // Templates are told apart by identity, never by what they look like.
    std::unordered_map<const EntityComponent*, std::vector<Pooled>> pool;
    // Where each pooled entity's entry lives: its template's list and its index there.
    std::unordered_map<const Entity*, std::pair<const EntityComponent*, std::size_t>> places;
};

}  // namespace Corvel
