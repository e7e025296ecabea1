// GetFishEffectSystem, the net's haul: a drawn haul is put loose into the net, where it
// rides along while the net is pulled; ashore, its fish fly out one after another onto the
// shore around the spot's landing point, lie there a while and count, each paid through
// onCaughtFish like any catch. When the last fish of a net's haul has counted the net
// hears onFinishedNetFishRemoveEffect. Each net has its own queue. A new haul falls loose
// into the net under physics and, once settled, lies still in it while the net moves.
#include <cstddef>

#include "framework/Entity.h"
#include "framework/EntityComponent.h"
#include "framework/GameEvent.h"
#include "framework/GameFunction.h"
#include "game/fishing/GetFishEffectSystem.h"
#include "game/model/FishData.h"
#include "game/model/FishingNet.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/NetFishingComponent.h"
#include "platform/math/Bezier.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

namespace {

// The world right axis turned by a random angle about the up axis.
glm::vec3 RandomFlatDirection() {
    const float angle = Random::Range(0.0f, 360.0f);
    return Quaternion::AngleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f)) * glm::vec3(1.0f, 0.0f, 0.0f);
}

}  // namespace

NetFishRemoveQueue& GetFishEffectSystem::QueueFor(NetFishingComponent* net) {
    NetFishRemoveQueue* free = nullptr;
    for (NetFishRemoveQueue& queue : netFishRemoveQueues) {
        if (queue.netFishingComponent == net) return queue;
        if (!free && !queue.netFishingComponent) free = &queue;
    }
    if (free) {
        free->netFishingComponent = net;
        return *free;
    }
    NetFishRemoveQueue& added = netFishRemoveQueues.emplace_back();
    added.netFishingComponent = net;
    return added;
}

void GetFishEffectSystem::OnFinishedSettingNetFishingData(NetFishingComponent* net,
                                                          const std::vector<FishData*>& fishDatas) {
    if (!net || !net->fishingNet) return;
    FishingNet& fishingNet = *net->fishingNet;
    QueueFor(net).settling = netSettlePeriod;
    Transform* netBody = fishingNet.transform();
    for (const FishData* data : fishDatas) {
        if (!data || !data->getFishEffectPrefab || !gameFunction->onSpawnEntityFromPool) continue;
        Corvel::Entity* entity = gameFunction->onSpawnEntityFromPool(data->getFishEffectPrefab);
        if (!entity || !entity->transform) continue;
        auto* fish = entity->GetComponent<GetFishEffectComponent>();
        if (!fish) continue;
        if (fish->animator) fish->animator->SetFloat(fishSpeedHash, getFishSpeed);
        Transform& body = *entity->transform;
        if (netBody) body.SetParent(netBody, false);
        const glm::vec3 pivot = fishingNet.getFishPivotTransform
                                    ? fishingNet.getFishPivotTransform->Position()
                                    : (netBody ? netBody->Position() : body.Position());
        const glm::vec3 direction = RandomFlatDirection();
        body.SetPosition(pivot + direction * Random::Range(0.0f, fishingNet.radius));
        const float x = Random::Range(0.0f, 360.0f);
        const float y = Random::Range(0.0f, 360.0f);
        body.SetRotation(body.Rotation() * Quaternion::Euler(x, y, 0.0f));
        // Loose in the net: they move with it under physics.
        if (fish->collider) fish->collider->SetEnabled(true);
        if (fish->ridigbody) fish->ridigbody->isKinematic = false;
        fish->moneyAmount = data->money;
        fishingNet.getNetFishes.push_back(fish);
        gameEvent->onSpawnedEntity.Raise(entity);
    }
}

void GetFishEffectSystem::OnFinishedNetPullMovement(FishingSpotComponent* spot,
                                                    NetFishingComponent* net) {
    if (!spot || !net) return;
    FishingNet* fishingNet = net->fishingNet;
    NetFishRemoveQueue& queue = QueueFor(net);
    // A queue still flying an earlier haul of this net takes the new fish too: every fish
    // counts, and the net hears once, after the last.
    const glm::vec3 landing = spot->getFishRootTransform ? spot->getFishRootTransform->Position()
                                                         : (spot->owner && spot->owner->transform
                                                                ? spot->owner->transform->Position()
                                                                : glm::vec3(0.0f));
    if (fishingNet) {
        auto& fishes = fishingNet->getNetFishes;
        for (std::size_t i = 0; i < fishes.size(); ++i) {
            GetFishEffectComponent* fish = fishes[i];
            if (!fish || !fish->owner || !fish->owner->transform) continue;
            Transform& body = *fish->owner->transform;
            body.SetParent(nullptr, true);
            if (fish->collider) fish->collider->SetEnabled(false);
            if (fish->ridigbody) fish->ridigbody->isKinematic = true;
            fish->startPos = body.Position();
            const float r = Random::Range(0.0f, netThrowDistance);
            fish->targetPos = landing + RandomFlatDirection() * r + glm::vec3(0.0f, 1.0f, 0.0f);
            fish->controlPos = Bezier::ControlPoint(fish->startPos, fish->targetPos, 2.0f);
            queue.netFishAnimations.push_back(
                GetNetFishMovementIE(fish, spot, static_cast<float>(i) * interval));
        }
        fishes.clear();
    }
    if (queue.netFishAnimations.empty()) {
        // An empty haul has nothing to wait for.
        queue.isMoving = false;
        gameEvent->onFinishedNetFishRemoveEffect.Raise(net);
        return;
    }
    queue.isMoving = true;
}

void GetFishEffectSystem::UpdateNetFishSettling() {
    for (NetFishRemoveQueue& queue : netFishRemoveQueues) {
        if (queue.settling <= 0.0f) continue;
        queue.settling -= frameTime;
        if (queue.settling > 0.0f || !queue.netFishingComponent) continue;
        FishingNet* fishingNet = queue.netFishingComponent->fishingNet;
        if (!fishingNet) continue;
        // Settled: from now on the fish ride along as the net's children.
        for (GetFishEffectComponent* fish : fishingNet->getNetFishes) {
            if (!fish || !fish->ridigbody) continue;
            fish->ridigbody->isKinematic = true;
            fish->ridigbody->velocity = fish->ridigbody->angularVelocity = glm::vec3(0.0f);
        }
    }
}

void GetFishEffectSystem::UpdateNetFishRemoveQueue() {
    for (NetFishRemoveQueue& queue : netFishRemoveQueues) {
        if (!queue.isMoving) continue;
        auto& routines = queue.netFishAnimations;
        for (std::size_t i = routines.size(); i-- > 0;) {
            if (routines[i].Advance()) continue;
            if (i + 1 != routines.size()) routines[i] = std::move(routines.back());
            routines.pop_back();
        }
        if (!routines.empty()) continue;
        queue.isMoving = false;
        NetFishingComponent* net = queue.netFishingComponent;
        // The queue stays the net's, ready for its next haul.
        gameEvent->onFinishedNetFishRemoveEffect.Raise(net);
    }
}

Routine GetFishEffectSystem::GetNetFishMovementIE(GetFishEffectComponent* fish,
                                                  FishingSpotComponent* spot, float delay) {
    Transform& body = *fish->owner->transform;
    float elapsed = 0.0f;
    while (elapsed < delay) {
        elapsed += frameTime;
        co_await NextFrame{};
    }
    elapsed = 0.0f;
    while (elapsed < effectPeriod) {
        body.SetPosition(Bezier::Quadratic(fish->startPos, fish->controlPos, fish->targetPos,
                                           elapsed / effectPeriod));
        elapsed += frameTime;
        co_await NextFrame{};
    }
    elapsed = 0.0f;
    Land(*fish);
    // The later a fish flew, the longer it lies: a haul counts from first to last.
    while (elapsed < delay + waitPeriod) {
        elapsed += frameTime;
        co_await NextFrame{};
    }
    gameEvent->onCaughtFish.Raise(fish, spot->existStage);
    gameEvent->onRemovedEntity.Raise(fish->owner);
}
