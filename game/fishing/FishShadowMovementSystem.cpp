#include "game/fishing/FishShadowMovementSystem.h"

#include <algorithm>
#include <cmath>

#include "framework/Entity.h"
#include "framework/EntityManager.h"
#include "framework/GameEvent.h"
#include "framework/GameFunction.h"
#include "game/model/FishData.h"
#include "game/model/FishShadowComponent.h"
#include "game/model/FishShadowGroup.h"
#include "game/model/GameStat.h"
#include "game/model/Level.h"
#include "game/model/Stage.h"
#include "platform/animation/Animator.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/scene/Transform.h"

namespace {

constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};

int FishSpeedParam() {
    static const int id = Animator::StringToHash("fishSpeed");
    return id;
}

}  // namespace

void FishShadowMovementSystem::OnLoaded() {
    if (!gameStat->currentLevel) return;
    for (Stage* stage : gameStat->currentLevel->stages)
        if (stage) SetupFishShadow(stage);
}

// A template without a shadow component cannot swim: it is handed back at once, and
// its kind gets no more tries in this stage.
void FishShadowMovementSystem::SetupFishShadow(Stage* stage) {
    for (const StageFishData& fish : stage->stageFishDatas) {
        const FishData* data = gameStat->GetFishDataPerFishType(fish.fishType);
        if (!data || !data->fishShadowPrefab) continue;
        for (int i = 0; i < fish.shadowNumbers; ++i) {
            Corvel::Entity* entity = gameFunction->onSpawnEntityFromPool(data->fishShadowPrefab);
            if (!entity) break;
            auto* shadow = entity->GetComponent<FishShadowComponent>();
            if (!shadow) {
                gameEvent->onRemovedEntity.Raise(entity);
                break;
            }
            shadow->targetPosition = gameStat->GetRandomShadowPosition(stage);
            shadow->existStage = stage;
            if (shadow->animator)
                shadow->animator->SetFloat(FishSpeedParam(), shadow->movementSpeed);
            Transform* transform = entity->transform;
            transform->SetPosition(gameStat->GetRandomShadowPosition(stage));
            transform->SetRotation(transform->Rotation() *
                                   Quaternion::AngleAxis(Random::Range(0.0f, 360.0f), Up));
            gameEvent->onSpawnedEntity.Raise(entity);
        }
    }
}

void FishShadowMovementSystem::OnUpdate(float deltaTime) {
    entityManager->Foreach<FishShadowGroup>(
        [this](FishShadowGroup& group, float dt) { Iterate(group, dt); }, deltaTime);
}

void FishShadowMovementSystem::Iterate(FishShadowGroup& group, float deltaTime) {
    FishShadowComponent* shadow = group.data1;
    Transform* transform = group.entity->transform;
    glm::vec3 position = transform->Position();
    glm::quat rotation = transform->Rotation();
    Swim(position, rotation, shadow->targetPosition, shadow->movementSpeed, shadow->rotateSpeed,
         deltaTime);
    transform->SetPositionAndRotation(position, rotation);
    const glm::vec3 left = shadow->targetPosition - position;
    if (glm::dot(left, left) < ArrivalDistanceSquared(shadow->movementSpeed, shadow->rotateSpeed) &&
        shadow->existStage)
        shadow->targetPosition = gameStat->GetRandomShadowPosition(shadow->existStage);
}

// A shadow always swims on and turns at a bounded rate, so it cannot come closer than
// its turning radius to a target that lies beside it: it would circle that point for
// ever. Coming that close counts as arriving.
float FishShadowMovementSystem::ArrivalDistanceSquared(float movementSpeed, float rotateSpeed) {
    if (rotateSpeed <= 0.0f) return cutOffDistance;
    const float turningRadius = TurningRadiusMargin * movementSpeed / glm::radians(rotateSpeed);
    return std::max(cutOffDistance, turningRadius * turningRadius);
}

// Standing on the target there is no direction to look: the look rotation is the
// identity, and the shadow draws a new target in the same frame.
void FishShadowMovementSystem::Swim(glm::vec3& position, glm::quat& rotation, glm::vec3 target,
                                    float movementSpeed, float rotateSpeed, float deltaTime) {
    const glm::quat wanted = Quaternion::LookRotation(target - position, Up);
    const float dot = std::min(1.0f, std::abs(glm::dot(rotation, wanted)));
    if (dot > 0.999999f) {
        rotation = wanted;
    } else {
        const float angle = glm::degrees(2.0f * std::acos(dot));
        rotation =
            Quaternion::Slerp(rotation, wanted, std::min(1.0f, rotateSpeed * deltaTime / angle));
    }
    position += rotation * glm::vec3(0.0f, 0.0f, 1.0f) * (movementSpeed * deltaTime);
}
