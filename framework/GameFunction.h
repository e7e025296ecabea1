// GameFunction: the spawn functions every system shares. Each spawn of an entity goes
// through onSpawnEntityFromPool, which the pool system replaces with its pooled variant;
// the default instantiates the template's scene object and builds the copy's entity,
// without announcing it (whoever spawns raises onSpawnedEntity once it is placed).
#pragma once

#include <functional>

class SceneObject;
class Transform;

namespace Corvel {

class Entity;
class EntityComponent;

class GameFunction {
public:
    GameFunction();
    GameFunction(const GameFunction&) = delete;
    GameFunction& operator=(const GameFunction&) = delete;

    std::function<Entity*(EntityComponent* prefab)> onSpawnEntityFromPool;
    std::function<SceneObject*(SceneObject* prefab, Transform* parent)> onSpawnSceneObject;

    // Instantiates the template's scene object and returns the copy's entity; nullptr for
    // an empty template or a copy without an EntityComponent.
    static Entity* DefaultSpawnEntity(EntityComponent* prefab);
    // Instantiates the template under the parent and returns the copy.
    static SceneObject* DefaultSpawnSceneObject(SceneObject* prefab, Transform* parent);
};

}  // namespace Corvel
