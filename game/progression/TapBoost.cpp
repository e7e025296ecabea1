// TapBoost: touches of the world, the boost they give and the ripple they may show.
#include "game/progression/TapBoost.h"

#include <algorithm>

#include "framework/EntityComponent.h"
#include "framework/EntityManager.h"
#include "framework/GameEvent.h"
#include "framework/GameFunction.h"
#include "game/model/GameStat.h"
#include "game/model/Level.h"
#include "game/model/ResourcesData.h"
#include "game/model/TapEffectComponent.h"
#include "game/model/TapEffectGroup.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

// Turns touches into speed, ripples and entity events. The start of a touch raises the boost, may
// spawn a ripple and then casts a ray for the entity under the finger; the end of a touch only
// casts and reports. Between touches UpdateBaseSpeed lets gameStat->currentBaseSpeed sink and
// IterateTapEffect moves the ripples on. Bind comes before all of these, and OnLoaded supplies the
// easing curve the ripples use.
int TapBoost::AnimationTimeParam() {
    static const int id = Shader::PropertyToID("_AnimateTime");
    return id;
}

void TapBoost::Bind(GameStat* stat, Corvel::GameEvent* events, Corvel::GameFunction* functions,
                    Corvel::EntityManager* entities) {
    gameStat = stat;
    gameEvent = events;
    gameFunction = functions;
    entityManager = entities;
}

void TapBoost::OnLoaded(const ResourcesData* tuning) {
    resources = tuning;
}

void TapBoost::OnOneTouchBegin(glm::vec3 touchPos) {
    if (!gameStat->isOperatable) return;
    // While the tutorial waits for the second purchase, the world does not answer.
    if (gameStat->currentLevel && gameStat->currentLevel->isTutorial &&
        gameStat->currentTutorial == TutorialState::TwoAddHuman)
        return;
    // The boost and the ripple come before the cast, so a touch that meets no entity still gives
    // both.
    StartBoost(touchPos);
    SpawnTapEffect(touchPos);
    RaycastHit hit;
    if (Corvel::Entity* entity = CastForEntity(touchPos, gameStat->touchableLayerMask, hit))
        gameEvent->onOneTouchEntityBegin.Raise(entity, touchPos, hit);
}

// There is no isOperatable check here, so a release is reported even if input closed during the
// touch. The event also goes out when nothing was hit, so listeners must accept a null entity.
void TapBoost::OnOneTouchEnded(glm::vec3 touchPos) {
    RaycastHit hit;
    Corvel::Entity* entity = CastForEntity(touchPos, gameStat->putableLayerMask, hit);
    gameEvent->onOneTouchEntityEnded.Raise(entity, touchPos, hit);
}

void TapBoost::StartBoost(glm::vec3) {
    // At speed 9.5 with a step of 1 and a maximum of 10 the result is 10, not 10.5. onStartBoost
    // is raised even when the speed is already at the maximum.
    gameStat->currentBaseSpeed =
        std::min(gameStat->currentBaseSpeed + gameStat->speedUpInterval, gameStat->maxBaseSpeed);
    gameEvent->onStartBoost.Raise();
}

// The boost sinks back toward the resting speed, never below it.
void TapBoost::UpdateBaseSpeed(float deltaTime) {
    // With a loss of 3 per second and a frame of 0.5 seconds, 10 falls to 8.5; if the resting
    // speed is 9, it stops at 9.
    gameStat->currentBaseSpeed =
        std::max(gameStat->defaultBaseSpeed,
                 gameStat->currentBaseSpeed - gameStat->speedDownInterval * deltaTime);
}

// The mask decides what the ray can meet: the start of a touch passes touchableLayerMask, the end
// putableLayerMask. The result is null without a camera or scene, without a hit, or when the
// collider's object has no EntityComponent.
Corvel::Entity* TapBoost::CastForEntity(glm::vec3 touchPos, LayerMask mask, RaycastHit& hit) const {
    // Cleared first, so a cast that gives up early leaves no old hit with the caller.
    hit = RaycastHit{};
    const Camera* camera = gameStat->mainCamera;
    if (!camera || !camera->sceneObject()->scene()) return nullptr;
    if (!Physics::Raycast(*camera->sceneObject()->scene(), camera->ScreenPointToRay(touchPos),
                          gameStat->maxCastDistance, mask, hit))
        return nullptr;
    if (!hit.collider) return nullptr;
    auto* entityComponent = hit.collider->sceneObject()->GetComponent<Corvel::EntityComponent>();
    return entityComponent ? entityComponent->owner : nullptr;
}

// The ripple stands where the finger is, a little in front of the camera, facing it.
void TapBoost::SpawnTapEffect(glm::vec3 position) {
    const Camera* camera = gameStat->mainCamera;
    if (!gameStat->tapEffectPrefab || !camera) return;
    Corvel::Entity* entity = gameFunction->onSpawnEntityFromPool(gameStat->tapEffectPrefab);
    if (!entity) return;
    auto* tap = entity->GetComponent<TapEffectComponent>();
    if (!tap) {
        // Not a ripple after all: give it straight back.
        gameEvent->onRemovedEntity.Raise(entity);
        return;
    }
    // A pooled entity can still hold the progress of its last use, so the ripple is set back to
    // its start.
    tap->proceed = 0.0f;
    entity->transform->SetPositionAndRotation(
        camera->ScreenToWorldPoint(glm::vec3(position.x, position.y, TapEffectDepth)),
        camera->sceneObject()->transform().Rotation());
    gameEvent->onSpawnedEntity.Raise(entity);
}

void TapBoost::IterateTapEffect(float deltaTime) {
    entityManager->Foreach<TapEffectGroup>(
        [this](TapEffectGroup& group, float dt) { AnimateTapEffect(group, dt); }, deltaTime);
}

void TapBoost::AnimateTapEffect(TapEffectGroup& group, float deltaTime) {
    TapEffectComponent* tap = group.data1;
    // A speed power of 2 over 0.25 seconds adds 0.5. This runs before the renderer check, so a
    // ripple without a renderer still moves on.
    tap->proceed += gameStat->tapEffectSpeedPower * deltaTime;
    if (!tap->tapEffectRenderer) return;
    // One block serves all the ripples, so it is filled from this renderer before its time is set.
    tap->tapEffectRenderer->GetPropertyBlock(materialPropertyBlock);
    // Without the tuning asset there is no curve, and the ripple is given a constant 1.0.
    materialPropertyBlock.SetFloat(AnimationTimeParam(),
                                   resources ? resources->easeOut.Evaluate(tap->proceed) : 1.0f);
    tap->tapEffectRenderer->SetPropertyBlock(materialPropertyBlock);
}
