// CharacterSystem: keeps GameStat.characterComponents, the one list of live fishermen,
// in step with the announcements. The entity manager hears them first, so the groups are
// already up to date when these handlers run.
#pragma once

#include "framework/AGameSystem.h"

namespace Corvel {
class Entity;
}

class CharacterSystem : public Corvel::AGameSystem {
public:
    void SetupEvents() override;
    void OnSpawnedEntity(Corvel::Entity* entity);
    void OnRemovedEntity(Corvel::Entity* entity);
};
