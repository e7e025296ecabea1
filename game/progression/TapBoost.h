// TapBoost: the world's answer to a finger. A touch begin boosts the fishermen's shared base
// speed (which sinks back each frame), may show a ripple, and announces the entity under the
// finger; a touch end always announces what lies under it (possibly nothing), so a held
// fisherman is always let go. Part of the game rules: it raises events only through the
// hub the rules hand it.
#pragma once

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/LayerMask.h"

class GameStat;
class ResourcesData;
class TapEffectGroup;

namespace Corvel {
class Entity;
class EntityManager;
class GameEvent;
class GameFunction;
}  // namespace Corvel

class TapBoost {
public:
    // The tap ripple floats this far in front of the camera.
    static constexpr float TapEffectDepth = 5.0f;

    // Reused for every tap ripple's renderer.
    MaterialPropertyBlock materialPropertyBlock;
    // Shader property id of "_AnimateTime".
    static int AnimationTimeParam();

    void Bind(GameStat* stat, Corvel::GameEvent* events, Corvel::GameFunction* functions,
              Corvel::EntityManager* entities);
    // The easing curve that drives the ripples; null leaves them at the end of theirs.
    void OnLoaded(const ResourcesData* tuning);

    void OnOneTouchBegin(glm::vec3 touchPos);
    void OnOneTouchEnded(glm::vec3 touchPos);
    // The position is not used: every accepted touch boosts, wherever it lands.
    void StartBoost(glm::vec3 touchPos);
    void SpawnTapEffect(glm::vec3 position);

    // Per frame.
    void UpdateBaseSpeed(float deltaTime);
    void IterateTapEffect(float deltaTime);

private:
    GameStat* gameStat = nullptr;
    Corvel::GameEvent* gameEvent = nullptr;
    Corvel::GameFunction* gameFunction = nullptr;
    Corvel::EntityManager* entityManager = nullptr;
    const ResourcesData* resources = nullptr;

    // The owner of the EntityComponent on the collider the camera ray through the screen
    // position meets first, within maxCastDistance, on the given layers; null when the ray
    // meets nothing or a collider without an entity. `hit` is empty on a miss.
    Corvel::Entity* CastForEntity(glm::vec3 touchPos, LayerMask mask, RaycastHit& hit) const;
    void AnimateTapEffect(TapEffectGroup& group, float deltaTime);
};
