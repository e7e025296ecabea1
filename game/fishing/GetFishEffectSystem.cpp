// GetFishEffectSystem: the catches' flights and their count, the hauls' settling in their
// nets, and the frame's order (rod flights, then settling, then the hauls).
#include "game/fishing/GetFishEffectSystem.h"

#include <cstddef>

#include "framework/Entity.h"
#include "framework/EntityComponent.h"
#include "framework/EntityManager.h"
#include "framework/GameEvent.h"
#include "framework/GameFunction.h"
#include "game/model/BigRodFishingComponent.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishData.h"
#include "game/model/FishingNet.h"
#include "game/model/FishingRod.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/NetFishingSpotGroup.h"
#include "platform/math/Bezier.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

namespace {

// Enough flights for every place of a large level at once; more only grow the list.
constexpr std::size_t ReservedFlights = 64;

// Tries the spot's landing marker first, then the spot's own transform, then the world origin, so
// callers get a usable point whatever the spot lacks. Rod catches and hauls both land by it.
glm::vec3 LandingPoint(const FishingSpotComponent& spot) {
    if (spot.getFishRootTransform) return spot.getFishRootTransform->Position();
    return spot.owner && spot.owner->transform ? spot.owner->transform->Position()
                                               : glm::vec3(0.0f);
}

// The world right axis turned by a random angle about the up axis.
glm::vec3 RandomFlatDirection() {
    // The result has length 1 and no height, so multiplying it by a distance moves a point exactly
    // that far across the ground.
    const float angle = Random::Range(0.0f, GetFishEffectSystem::fullTurn);
    return Quaternion::AngleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f)) * glm::vec3(1.0f, 0.0f, 0.0f);
}

}  // namespace

// These four events are what start the flights and fill the nets; OnUpdate only advances what
// their handlers have queued.
void GetFishEffectSystem::SetupEvents() {
    gameEvent->onAccumulateRodPower.Subscribe<&GetFishEffectSystem::OnAccumulateRodPower>(this);
    gameEvent->onAccumulateBigRodPower.Subscribe<&GetFishEffectSystem::OnAccumulateBigRodPower>(
        this);
    gameEvent->onFinishedSettingNetFishingData
        .Subscribe<&GetFishEffectSystem::OnFinishedSettingNetFishingData>(this);
    gameEvent->onFinishedNetPullMovement.Subscribe<&GetFishEffectSystem::OnFinishedNetPullMovement>(
        this);
}

void GetFishEffectSystem::OnLoaded() {
    rodFishAnimations.reserve(ReservedFlights);
    // A queue per net up front, each with room for a whole haul: hauls allocate no lists.
    entityManager->Foreach<NetFishingSpotGroup>([this](NetFishingSpotGroup& group) {
        if (!group.data2) return;
        // Asking for the queue creates it, so this is done even for a net whose capacity is
        // unknown; such a queue simply grows when its first haul flies.
        NetFishRemoveQueue& queue = QueueFor(group.data2);
        const FishingNet* net = group.data2->fishingNet;
        if (net && net->maxGetFishNumbers > 0)
            queue.netFishAnimations.reserve(static_cast<std::size_t>(net->maxGetFishNumbers));
    });
}

void GetFishEffectSystem::OnUpdate(float deltaTime) {
    // The settling countdown reads this member as well as the routines, so it has to be stored
    // before the three calls below.
    frameTime = deltaTime;
    UpdateGerRodFishMovementIE();
    UpdateNetFishSettling();
    UpdateNetFishRemoveQueue();
}

// Going from last to first keeps the swap removal correct: the routine moved into the gap has
// already been advanced this frame. With three flights, if index 0 ends, the one from index 2
// takes its place and is neither skipped nor advanced twice. The inner test avoids moving the last
// element onto itself.
void GetFishEffectSystem::UpdateGerRodFishMovementIE() {
    for (std::size_t i = rodFishAnimations.size(); i-- > 0;) {
        if (rodFishAnimations[i].Advance()) continue;
        // The order of the rest does not matter: swap the finished one out.
        if (i + 1 != rodFishAnimations.size())
            rodFishAnimations[i] = std::move(rodFishAnimations.back());
        rodFishAnimations.pop_back();
    }
}

// Everything a caller needs is checked here; callers then use fish->owner->transform without
// testing it again, so the transform check must stay.
GetFishEffectComponent* GetFishEffectSystem::SpawnFish(const FishData* fishData) {
    if (!fishData || !fishData->getFishEffectPrefab || !gameFunction->onSpawnEntityFromPool)
        return nullptr;
    Corvel::Entity* entity = gameFunction->onSpawnEntityFromPool(fishData->getFishEffectPrefab);
    if (!entity || !entity->transform) return nullptr;
    auto* fish = entity->GetComponent<GetFishEffectComponent>();
    if (!fish) return nullptr;
    // Written on every spawn, because a pooled fish may still carry the amount of an earlier
    // catch.
    fish->moneyAmount = fishData->money;
    if (fish->animator) fish->animator->SetFloat(fishSpeedHash, getFishSpeed);
    return fish;
}

GetFishEffectComponent* GetFishEffectSystem::SpawnFlyingFish(const FishData* fishData) {
    GetFishEffectComponent* fish = SpawnFish(fishData);
    if (!fish) return nullptr;
    // During the flight the position is set directly each frame, so physics must not move the fish
    // or let it collide. Land undoes both settings.
    if (fish->collider) fish->collider->SetEnabled(false);
    if (fish->ridigbody) fish->ridigbody->isKinematic = true;
    return fish;
}

void GetFishEffectSystem::OnAccumulateRodPower(CharacterComponent* fisherman,
                                               FishingSpotComponent* spot) {
    if (!fisherman || !spot || !fisherman->fishingRod) return;
    FishingRod* rod = fisherman->fishingRod;
    GetFishEffectComponent* fish = SpawnFlyingFish(rod->currentFishData);
    if (!fish) return;
    Transform& body = *fish->owner->transform;
    const glm::vec3 hook =
        rod->rodTransform ? rod->rodTransform->Position() : fisherman->owner->transform->Position();
    // The fish looks opposite to the fisherman's forward direction, or along world +Z when there
    // is no transform to read.
    const glm::vec3 facing = fisherman->owner && fisherman->owner->transform
                                 ? -fisherman->owner->transform->Forward()
                                 : glm::vec3(0.0f, 0.0f, 1.0f);
    body.SetPositionAndRotation(hook, Quaternion::LookRotation(facing));
    fish->startPos = hook;
    fish->targetPos = LandingPoint(*spot);
    // Needs both end points, so it comes after them. The three points live on the fish and are
    // read again on each frame of the flight; changing them later would bend a flight in progress.
    fish->controlPos = Bezier::ControlPoint(fish->startPos, fish->targetPos, effectHeight);
    rodFishAnimations.push_back(GetRodFishMovementIE(fish, spot));
}

// The big rod's curve is authored in the spot's own frame (like the spot's places), so
// a spot keeps its flight wherever the stage is turned.
void GetFishEffectSystem::OnAccumulateBigRodPower(FishingSpotComponent* spot,
                                                  BigRodFishingComponent* bigRod) {
    if (!spot || !bigRod) return;
    GetFishEffectComponent* fish = SpawnFlyingFish(bigRod->currentFishData);
    if (!fish) return;
    const Transform* frame = spot->owner ? spot->owner->transform : nullptr;
    // Without a transform on the spot the authored points are taken as world positions.
    auto toWorld = [frame](glm::vec3 local) {
        return frame ? frame->TransformPoint(local) : local;
    };
    fish->startPos = toWorld(bigRod->startPos);
    fish->controlPos = toWorld(bigRod->controlPos);
    fish->targetPos = toWorld(bigRod->endPos);
    // Head first toward the landing point.
    glm::vec3 heading = (fish->targetPos - fish->startPos) * glm::vec3(1.0f, 0.0f, 1.0f);
    // The height was dropped above, so a flight straight up, such as (0, 5, 0), leaves a zero
    // heading that gives no direction to look in. The threshold is compared with the squared
    // length: 1e-8 means 0.0001 units across the ground.
    const glm::quat rotation = glm::dot(heading, heading) > minHeadingSquared
                                   ? Quaternion::LookRotation(heading)
                                   : Quaternion::Identity();
    fish->owner->transform->SetPositionAndRotation(fish->startPos, rotation);
    rodFishAnimations.push_back(GetRodFishMovementIE(fish, spot));
}

// A rod fish flies at once and lies as long as it flew.
Routine GetFishEffectSystem::GetRodFishMovementIE(GetFishEffectComponent* fish,
                                                  FishingSpotComponent* spot) {
    return FlyLandWaitIE(fish, spot, 0.0f, effectPeriod);
}

// The later a haul fish flew, the longer it lies: a haul counts from first to last.
Routine GetFishEffectSystem::GetNetFishMovementIE(GetFishEffectComponent* fish,
                                                  FishingSpotComponent* spot, float delay) {
    return FlyLandWaitIE(fish, spot, delay, delay + waitPeriod);
}

// Each phase counts whole frames and restarts from zero, so overshoot is not carried into the next
// one: a delay of 0.05 at 0.02 per frame takes three frames. The routine keeps plain pointers, so
// the fish and the spot must outlive it.
Routine GetFishEffectSystem::FlyLandWaitIE(GetFishEffectComponent* fish, FishingSpotComponent* spot,
                                           float delay, float lie) {
    Transform& body = *fish->owner->transform;
    float elapsed = 0.0f;
    while (elapsed < delay) {
        elapsed += frameTime;
        co_await NextFrame{};
    }
    elapsed = 0.0f;
    // The curve is sampled only below its end. At 0.25 per frame it is drawn at 0, 0.25, 0.5 and
    // 0.75, and Land then places the fish exactly on targetPos.
    while (elapsed < effectPeriod) {
        body.SetPosition(Bezier::Quadratic(fish->startPos, fish->controlPos, fish->targetPos,
                                           elapsed / effectPeriod));
        elapsed += frameTime;
        co_await NextFrame{};
    }
    elapsed = 0.0f;
    Land(*fish);
    while (elapsed < lie) {
        elapsed += frameTime;
        co_await NextFrame{};
    }
    // The catch is raised before the removal, so its listeners get the fish while it still holds
    // its money and has not been retired.
    gameEvent->onCaughtFish.Raise(fish, spot->existStage);
    gameEvent->onRemovedEntity.Raise(fish->owner);
}

void GetFishEffectSystem::Land(GetFishEffectComponent& fish) {
    // Placed while the body is still kinematic, so physics takes over from the exact landing
    // point.
    fish.owner->transform->SetPosition(fish.targetPos);
    if (fish.collider) fish.collider->SetEnabled(true);
    if (fish.ridigbody) {
        fish.ridigbody->isKinematic = false;
        // Drawn in separate statements because C++ leaves the evaluation order of function
        // arguments open; this keeps the draws in x, y, z order.
        const float x = Random::Range(-fullTurn, fullTurn);
        const float y = Random::Range(-fullTurn, fullTurn);
        const float z = Random::Range(-fullTurn, fullTurn);
        fish.ridigbody->AddTorque(glm::vec3(x, y, z), ForceMode::Impulse);
    }
}

// The scan goes on past a free queue, since the net's own may come later in the list. The net must
// not be null, as null marks a free queue. Adding a queue can move the list's storage, so a
// returned reference holds only until the next one is added.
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

// A new haul falls loose into the net under physics and, once settled, lies still in it
// while the net moves.
void GetFishEffectSystem::OnFinishedSettingNetFishingData(NetFishingComponent* net,
                                                          const std::vector<FishData*>& fishDatas) {
    if (!net || !net->fishingNet) return;
    FishingNet& fishingNet = *net->fishingNet;
    // A further haul restarts the countdown for the whole net, as the settling step goes through
    // every fish listed in it.
    QueueFor(net).settling = netSettlePeriod;
    Transform* netBody = fishingNet.transform();
    for (const FishData* data : fishDatas) {
        GetFishEffectComponent* fish = SpawnFish(data);
        if (!fish) continue;
        Transform& body = *fish->owner->transform;
        if (netBody) body.SetParent(netBody, false);
        const glm::vec3 pivot = fishingNet.getFishPivotTransform
                                    ? fishingNet.getFishPivotTransform->Position()
                                    : (netBody ? netBody->Position() : body.Position());
        const glm::vec3 direction = RandomFlatDirection();
        // The distance is drawn evenly, not the area, so fish gather toward the pivot: with a
        // radius of 2, about half fall within 1 unit, a quarter of the disc.
        body.SetPosition(pivot + direction * Random::Range(0.0f, fishingNet.radius));
        const float x = Random::Range(0.0f, fullTurn);
        const float y = Random::Range(0.0f, fullTurn);
        body.SetRotation(body.Rotation() * Quaternion::Euler(x, y, 0.0f));
        // Loose in the net: they move with it under physics.
        if (fish->collider) fish->collider->SetEnabled(true);
        if (fish->ridigbody) fish->ridigbody->isKinematic = false;
        fishingNet.getNetFishes.push_back(fish);
        // Raised last, so listeners find the fish already placed, parented and listed in the net.
        gameEvent->onSpawnedEntity.Raise(fish->owner);
    }
}

void GetFishEffectSystem::OnFinishedNetPullMovement(FishingSpotComponent* spot,
                                                    NetFishingComponent* net) {
    if (!spot || !net) return;
    FishingNet* fishingNet = net->fishingNet;
    NetFishRemoveQueue& queue = QueueFor(net);
    // A queue still flying an earlier haul of this net takes the new fish too: every fish
    // counts, and the net hears once, after the last.
    const glm::vec3 landing = LandingPoint(*spot);
    if (fishingNet) {
        auto& fishes = fishingNet->getNetFishes;
        for (std::size_t i = 0; i < fishes.size(); ++i) {
            GetFishEffectComponent* fish = fishes[i];
            if (!fish || !fish->owner || !fish->owner->transform) continue;
            Transform& body = *fish->owner->transform;
            // Detached before startPos is read, so the net's further movement no longer carries
            // the fish along its curve.
            body.SetParent(nullptr, true);
            // The pull may end before the haul has settled, so the fish can still be loose here
            // and must be switched to flying.
            if (fish->collider) fish->collider->SetEnabled(false);
            if (fish->ridigbody) fish->ridigbody->isKinematic = true;
            fish->startPos = body.Position();
            const float r = Random::Range(0.0f, netThrowDistance);
            fish->targetPos =
                landing + RandomFlatDirection() * r + glm::vec3(0.0f, netLandingHeight, 0.0f);
            fish->controlPos =
                Bezier::ControlPoint(fish->startPos, fish->targetPos, netEffectHeight);
            // Fish 0 flies at once and counts after about 1 + 3 = 4 seconds; fish 10 waits 0.5,
            // flies 1, lies 3.5 and counts after about 5. Neighbours start 0.05 apart but count
            // 0.1 apart, because the delay enters twice.
            queue.netFishAnimations.push_back(
                GetNetFishMovementIE(fish, spot, static_cast<float>(i) * interval));
        }
        // Emptied so that neither a later pull nor a settling countdown still running touches fish
        // already in flight.
        fishes.clear();
    }
    // True only when no earlier haul is in flight either. A net component without a fishingNet
    // also ends up here, so it still gets its event.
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
        // Passes once per haul: with frames of 0.4 the countdown goes 1.0, 0.6, 0.2, -0.2 and the
        // fish are stilled on the third frame; after that the test at the top skips the queue.
        if (queue.settling > 0.0f || !queue.netFishingComponent) continue;
        FishingNet* fishingNet = queue.netFishingComponent->fishingNet;
        if (!fishingNet) continue;
        // Settled: from now on the fish ride along as the net's children.
        for (GetFishEffectComponent* fish : fishingNet->getNetFishes) {
            if (!fish || !fish->ridigbody) continue;
            fish->ridigbody->isKinematic = true;
            // Land later makes the body dynamic and adds a torque without resetting its motion, so
            // the speed from rolling in the net is cleared here.
            fish->ridigbody->velocity = fish->ridigbody->angularVelocity = glm::vec3(0.0f);
        }
    }
}

void GetFishEffectSystem::UpdateNetFishRemoveQueue() {
    for (NetFishRemoveQueue& queue : netFishRemoveQueues) {
        if (!queue.isMoving) continue;
        auto& routines = queue.netFishAnimations;
        // Same removal as for the rod flights. It shuffles the list, which is harmless because
        // each routine carries its own delay and does not depend on its place.
        for (std::size_t i = routines.size(); i-- > 0;) {
            if (routines[i].Advance()) continue;
            if (i + 1 != routines.size()) routines[i] = std::move(routines.back());
            routines.pop_back();
        }
        if (!routines.empty()) continue;
        // Cleared before the event below, so a listener that starts this net's next flight from it
        // does not have its flag overwritten.
        queue.isMoving = false;
        NetFishingComponent* net = queue.netFishingComponent;
        // The queue stays the net's, ready for its next haul.
        gameEvent->onFinishedNetFishRemoveEffect.Raise(net);
    }
}
