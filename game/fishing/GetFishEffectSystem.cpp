// GetFishEffectSystem: the rod and big-rod catches, their flights and their count, and the
// frame's order (rod flights, then the hauls).
#include "game/fishing/GetFishEffectSystem.h"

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

// Falls back to the spot's own position when it has no landing transform, and to the world origin
// when it has no owner either.
glm::vec3 LandingPoint(const FishingSpotComponent& spot) {
    if (spot.getFishRootTransform) return spot.getFishRootTransform->Position();
    return spot.owner && spot.owner->transform ? spot.owner->transform->Position()
                                               : glm::vec3(0.0f);
}

}  // namespace

// Ties this system to the moments FishingSpotSystem raises: a rod's lift, a big rod's catch, a
// haul drawn for a net and a net come ashore.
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
        // Used only within this call: a later QueueFor may grow the vector of queues and move its
        // elements.
        NetFishRemoveQueue& queue = QueueFor(group.data2);
        const FishingNet* net = group.data2->fishingNet;
        // The test for a positive count comes before the cast, since a negative number would turn
        // into a huge size to reserve.
        if (net && net->maxGetFishNumbers > 0)
            queue.netFishAnimations.reserve(static_cast<std::size_t>(net->maxGetFishNumbers));
    });
}

// The frame time is stored first because the routines take no argument when advanced and read it
// from the member.
void GetFishEffectSystem::OnUpdate(float deltaTime) {
    frameTime = deltaTime;
    UpdateGerRodFishMovementIE();
    UpdateNetFishSettling();
    UpdateNetFishRemoveQueue();
}

void GetFishEffectSystem::UpdateGerRodFishMovementIE() {
    // Walking from the back makes the swap below work: the flight moved into slot i has already
    // been advanced this frame. With flights 0, 1 and 2, if 1 ends, 2 takes its slot and the walk
    // goes on to 0, so none is advanced twice or skipped.
    for (std::size_t i = rodFishAnimations.size(); i-- > 0;) {
        if (rodFishAnimations[i].Advance()) continue;
        // The order of the rest does not matter: swap the finished one out.
        if (i + 1 != rodFishAnimations.size())
            rodFishAnimations[i] = std::move(rodFishAnimations.back());
        rodFishAnimations.pop_back();
    }
}

// Gives null when no fish can be made, and the callers then show no flight. That catch raises no
// onCaughtFish either, since only the flight's routine does so for them.
GetFishEffectComponent* GetFishEffectSystem::SpawnFlyingFish(const FishData* fishData) {
    if (!fishData || !fishData->getFishEffectPrefab || !gameFunction->onSpawnEntityFromPool)
        return nullptr;
    Corvel::Entity* entity = gameFunction->onSpawnEntityFromPool(fishData->getFishEffectPrefab);
    if (!entity || !entity->transform) return nullptr;
    auto* fish = entity->GetComponent<GetFishEffectComponent>();
    if (!fish) return nullptr;
    fish->moneyAmount = fishData->money;
    // A pooled fish may come back as Land left it, with its collider on and its body under
    // physics. Both are set again on each spawn, so that only the curve moves it.
    if (fish->collider) fish->collider->SetEnabled(false);
    if (fish->ridigbody) fish->ridigbody->isKinematic = true;
    if (fish->animator) fish->animator->SetFloat(fishSpeedHash, getFishSpeed);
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
    // The fish looks opposite to the way the fisherman faces.
    const glm::vec3 facing = fisherman->owner && fisherman->owner->transform
                                 ? -fisherman->owner->transform->Forward()
                                 : glm::vec3(0.0f, 0.0f, 1.0f);
    body.SetPositionAndRotation(hook, Quaternion::LookRotation(facing));
    // The curve is copied into the fish, so the rod can reel in and throw again while this flight
    // is still under way.
    fish->startPos = hook;
    fish->targetPos = LandingPoint(*spot);
    fish->controlPos = Bezier::ControlPoint(fish->startPos, fish->targetPos, effectHeight);
    rodFishAnimations.push_back(GetRodFishMovementIE(fish, spot));
}

// The big rod's curve is authored in the spot's own frame (like the spot's places), so
// a spot keeps its flight wherever the stage is turned.
void GetFishEffectSystem::OnAccumulateBigRodPower(FishingSpotComponent* spot,
                                                  BigRodFishingComponent* bigRod) {
    if (!spot || !bigRod) return;
    // This is still the fish just pulled in: the big rod sets up its next one in the Throw step of
    // a later frame.
    GetFishEffectComponent* fish = SpawnFlyingFish(bigRod->currentFishData);
    if (!fish) return;
    const Transform* frame = spot->owner ? spot->owner->transform : nullptr;
    // Without an owner there is no frame to convert from, and the authored points are taken as
    // world positions.
    auto toWorld = [frame](glm::vec3 local) {
        return frame ? frame->TransformPoint(local) : local;
    };
    fish->startPos = toWorld(bigRod->startPos);
    fish->controlPos = toWorld(bigRod->controlPos);
    fish->targetPos = toWorld(bigRod->endPos);
    // Head first toward the landing point.
    glm::vec3 heading = (fish->targetPos - fish->startPos) * glm::vec3(1.0f, 0.0f, 1.0f);
    // The height was zeroed above so that the fish stays level. When start and target lie within
    // about 0.0001 of each other seen from above (1e-8 squared), there is no direction to look in
    // and it keeps the identity rotation.
    const glm::quat rotation = glm::dot(heading, heading) > 1e-8f
                                   ? Quaternion::LookRotation(heading)
                                   : Quaternion::Identity();
    fish->owner->transform->SetPositionAndRotation(fish->startPos, rotation);
    rodFishAnimations.push_back(GetRodFishMovementIE(fish, spot));
}

// Two stages of effectPeriod each, so a catch counts about two seconds after the lift. The spot is
// read again at the very end and has to outlive the routine.
Routine GetFishEffectSystem::GetRodFishMovementIE(GetFishEffectComponent* fish,
                                                  FishingSpotComponent* spot) {
    Transform& body = *fish->owner->transform;
    float elapsed = 0.0f;
    while (elapsed < effectPeriod) {
        // The position is set before the time is added, so the parameter stays below 1. At
        // half-second frames the fish is drawn at 0 and 0.5, and Land then puts it exactly on the
        // target.
        body.SetPosition(Bezier::Quadratic(fish->startPos, fish->controlPos, fish->targetPos,
                                           elapsed / effectPeriod));
        elapsed += frameTime;
        co_await NextFrame{};
    }

    elapsed = 0.0f;
    Land(*fish);
    while (elapsed < effectPeriod) {
        elapsed += frameTime;
        co_await NextFrame{};
    }

    // The catch is reported before the fish is retired, so handlers still get its moneyAmount
    // before the entity goes back for reuse.
    gameEvent->onCaughtFish.Raise(fish, spot->existStage);
    gameEvent->onRemovedEntity.Raise(fish->owner);
}

// The fish is moved to the target while its body is still kinematic; only then does physics take
// over. The torque comes last, as a kinematic body is not driven by it.
void GetFishEffectSystem::Land(GetFishEffectComponent& fish) {
    fish.owner->transform->SetPosition(fish.targetPos);
    if (fish.collider) fish.collider->SetEnabled(true);
    if (fish.ridigbody) {
        fish.ridigbody->isKinematic = false;
        // Drawn into separate variables because C++ leaves the order of evaluating call arguments
        // open; this way the draws go x, y, z with any compiler.
        const float x = Random::Range(-360.0f, 360.0f);
        const float y = Random::Range(-360.0f, 360.0f);
        const float z = Random::Range(-360.0f, 360.0f);
        fish.ridigbody->AddTorque(glm::vec3(x, y, z), ForceMode::Impulse);
    }
}
