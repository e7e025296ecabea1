/*
 * Fills both spawn slots at construction, so they can be called before a system replaces either
 * one.
 */
#include "framework/GameFunction.h"

#include "framework/EntityComponent.h"
#include "platform/scene/Instantiate.h"

namespace Corvel {

GameFunction::GameFunction()
    : onSpawnEntityFromPool(&GameFunction::DefaultSpawnEntity),
      onSpawnSceneObject(&GameFunction::DefaultSpawnSceneObject) {}

Entity* GameFunction::DefaultSpawnEntity(EntityComponent* prefab) {
    if (!prefab) return nullptr;
    EntityComponent* copy = Instantiate(*prefab);
    // The null check covers a failed copy; ToEntity then yields the entity that belongs to the
    // copy, not to the template.
    return copy ? copy->ToEntity() : nullptr;
}

SceneObject* GameFunction::DefaultSpawnSceneObject(SceneObject* prefab, Transform* parent) {
    return prefab ? Instantiate(*prefab, parent) : nullptr;
}

}  // namespace Corvel
