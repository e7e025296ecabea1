// NetSpotKind: the net's set-up, draw, pulses of pulling, haul ashore and return.
#include "game/fishing/NetSpotKind.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "framework/Entity.h"
#include "framework/EntityManager.h"
#include "framework/GameEvent.h"
#include "framework/services/SplineMeshComponent.h"
#include "game/fishing/FishingSpotSystem.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishingNet.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/NetFishingSpotGroup.h"
#include "game/model/ResourcesData.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/RopeCursor.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

// Fraction of a tween of `period` seconds done after `elapsed`.
float TweenParameter(float elapsed, float period) {
    return period > 0.0f ? Mathf::Clamp01(elapsed / period) : 1.0f;
}

Transform* BodyOf(CharacterComponent* fisherman) {
    return fisherman->owner ? fisherman->owner->transform : nullptr;
}

}  // namespace

bool NetSpotKind::Marks(const Corvel::Entity& spot) const {
    return spot.GetComponent<NetFishingComponent>() != nullptr;
}

void NetSpotKind::OnLoaded(FishingSpotSystem& system) const {
    system.entityManager->Foreach<NetFishingSpotGroup>(
        [this](NetFishingSpotGroup& group) { SetupNetFishingSpot(group); });
}

void NetSpotKind::OnUpdate(FishingSpotSystem& system, float deltaTime) const {
    system.entityManager->Foreach<NetFishingSpotGroup>(
        [this, &system](NetFishingSpotGroup& group, float dt) {
            IterateNetFishing(system, group, dt);
        },
        deltaTime);
}

void NetSpotKind::OnStartFishing(FishingSpotSystem& system, Corvel::Entity& entity,
                                 CharacterComponent* fisherman, FishingSpotComponent* spot,
                                 CharacterFishingSpot*) const {
    auto* net = entity.GetComponent<NetFishingComponent>();
    if (fisherman->animator) fisherman->animator->Play(netPullHash, -1, 0.0f);
    // A net without its path or its body (broken content) has nothing to haul: it
    // stays uninitialized, so the per-frame cycle passes it by.
    if (!net->isInitialized && net->netSpline && net->fishingNet) {
        net->isInitialized = true;
        SetupGetNetFishingData(system, spot, net);
    }
}

void NetSpotKind::SetRopeLength(NetFishingComponent& net, float length) {
    if (net.ropeCursor1) net.ropeCursor1->ChangeLength(length);
    if (net.ropeCursor2) net.ropeCursor2->ChangeLength(length);
}

void NetSpotKind::PlaceNet(NetFishingComponent& net, float distance) {
    if (!net.netSpline || !net.fishingNet || !net.fishingNet->netTransform) return;
    const Corvel::NodePoint point = net.netSpline->GetPoint(distance, glm::vec3(0.0f));
    net.fishingNet->netTransform->SetPositionAndRotation(point.position, point.rotation);
}

void NetSpotKind::SetupNetFishingSpot(NetFishingSpotGroup& group) const {
    NetFishingComponent* net = group.data2;
    if (!group.data1 || !net) return;
    PlaceNet(*net, 0.0f);
    net->totalDistance = net->netSpline ? net->netSpline->totalDistance - netDistanceOffset : 0.0f;
    SetRopeLength(*net, netSetupRopeLength);
    // Every place's routine at once, without growing the list in play.
    net->netFisherAnimations.reserve(group.data1->characterFishingSpots.size());
}

void NetSpotKind::SetupGetNetFishingData(FishingSpotSystem& system, FishingSpotComponent*,
                                         NetFishingComponent* net) const {
    if (!net) return;
    std::vector<FishData*>& haul = system.netHaul;
    haul.clear();
    const int draws = net->fishingNet ? net->fishingNet->maxGetFishNumbers : 0;
    if (haul.capacity() < static_cast<std::size_t>(std::max(draws, 0)))
        haul.reserve(static_cast<std::size_t>(draws));
    // Kinds over the whole lake, not the stage's list; a kind without data is no fish.
    for (int i = 0; i < draws; ++i)
        if (FishData* fish =
                system.gameStat->GetFishDataPerFishType(GameStat::GetRandom<FishType>()))
            haul.push_back(fish);
    system.gameEvent->onFinishedSettingNetFishingData.Raise(net, haul);
}

float NetSpotKind::NetPullSpeed(const FishingSpotSystem& system, const FishingSpotComponent& spot,
                                const NetFishingComponent& net) {
    const float powerToSpeed = system.Tuning().powerToSpeed;
    float speed = 0.0f;
    for (const CharacterFishingSpot& place : spot.characterFishingSpots) {
        const CharacterComponent* occupant = place.fishingCharacter;
        if (occupant && occupant->currentState != CharacterState::Hold)
            speed += (1.0f + occupant->additionalSpeed) * system.gameStat->currentBaseSpeed *
                     powerToSpeed;
    }
    const float weight = net.fishingNet ? net.fishingNet->totalWeight : 0.0f;
    if ((weight * haulWeightShare + 1.0f) * static_cast<float>(net.getCount) > 0.0f) return speed;
    return speed / firstHaulSpeedDivisor;
}

void NetSpotKind::IterateNetFishing(FishingSpotSystem& system, NetFishingSpotGroup& group,
                                    float deltaTime) const {
    if (!group.data1 || !group.data2 || !group.data2->isInitialized) return;
    group.data2->currentSpeed = NetPullSpeed(system, *group.data1, *group.data2);
    UpdateNetMovement(system, group, deltaTime);
}

void NetSpotKind::UpdateNetMovement(FishingSpotSystem& system, NetFishingSpotGroup& group,
                                    float deltaTime) const {
    switch (group.data2->netMoveType) {
        case NetMoveType::Pull:
            UpdateNetPullMovement(system, group, deltaTime);
            break;
        case NetMoveType::Break:
            UpdateNetBreakMovement(group, deltaTime);
            break;
        case NetMoveType::Effect:
            UpdateNetGetEffectMovement(system, group);
            break;
        case NetMoveType::Return:
            UpdateReturnNetMovement(system, group, deltaTime);
            break;
    }
}

void NetSpotKind::UpdateNetPullMovement(FishingSpotSystem& system, NetFishingSpotGroup& group,
                                        float deltaTime) const {
    FishingSpotComponent* spot = group.data1;
    NetFishingComponent* net = group.data2;
    net->movementTimeCount += deltaTime;
    if (net->movementTimeCount > netPullingPeriod) {
        net->movementTimeCount = 0.0f;
        net->netMoveType = NetMoveType::Break;
        return;
    }
    net->currentDistance += net->currentSpeed * deltaTime;
    SetRopeLength(*net, system.Tuning().maxRopeDistance - std::max(net->currentDistance, 0.0f));
    PlaceNet(*net, std::min(net->currentDistance, net->totalDistance));
    // Ashore, the haul lands only where the player looks; elsewhere the net waits there.
    if (net->currentDistance < net->totalDistance ||
        spot->existStage != system.gameStat->currentStage)
        return;

    net->currentDistance = 0.0f;
    net->getEffectFinished = false;
    for (CharacterFishingSpot& place : spot->characterFishingSpots)
        if (place.fishingCharacter)
            net->netFisherAnimations.push_back(
                system.NetFishingCharacterIE(place.fishingCharacter, &place, &group));
    if (net->netFisherAnimations.empty()) {
        // Nobody left to cheer: the fish are still flown out and paid, and the net goes
        // back out at once, input untouched.
        net->netMoveType = NetMoveType::Return;
        system.gameEvent->onFinishedNetPullMovement.Raise(spot, net);
        return;
    }
    net->netMoveType = NetMoveType::Effect;
    ++system.netsHauling;
    system.gameStat->isOperatable = false;
    system.gameEvent->onFinishedNetPullMovement.Raise(spot, net);
}

void NetSpotKind::UpdateNetBreakMovement(NetFishingSpotGroup& group, float deltaTime) const {
    NetFishingComponent* net = group.data2;
    net->movementTimeCount += deltaTime;
    if (net->movementTimeCount <= netBreakingPeriod) return;
    net->movementTimeCount = 0.0f;
    net->netMoveType = NetMoveType::Pull;
}

void NetSpotKind::UpdateNetGetEffectMovement(FishingSpotSystem& system,
                                             NetFishingSpotGroup& group) const {
    NetFishingComponent* net = group.data2;
    auto& routines = net->netFisherAnimations;
    for (std::size_t i = routines.size(); i-- > 0;) {
        if (routines[i].Advance()) continue;
        routines.erase(routines.begin() + static_cast<std::ptrdiff_t>(i));
        if (routines.empty()) FinishNetHaul(system, *net);
    }
}

void NetSpotKind::FinishNetHaul(FishingSpotSystem& system, NetFishingComponent& net) {
    net.netMoveType = NetMoveType::Return;
    // Two nets may have hauls ashore at once: input waits for the last of them.
    if (system.netsHauling > 0) --system.netsHauling;
    if (system.netsHauling == 0) system.gameStat->isOperatable = true;
}

void NetSpotKind::UpdateReturnNetMovement(FishingSpotSystem& system, NetFishingSpotGroup& group,
                                          float deltaTime) const {
    FishingSpotComponent* spot = group.data1;
    NetFishingComponent* net = group.data2;
    const ResourcesData& tuning = system.Tuning();
    net->currentDistance += tuning.netReturnSpeed * deltaTime;
    const float out = std::max(net->totalDistance - net->currentDistance, 0.0f);
    SetRopeLength(*net, tuning.maxRopeDistance - out);
    PlaceNet(*net, out);
    if (net->currentDistance < net->totalDistance) return;

    // The pulse count runs on: the first pull after a return continues the last one.
    net->netMoveType = NetMoveType::Pull;
    net->currentDistance = 0.0f;
    for (CharacterFishingSpot& place : spot->characterFishingSpots)
        if (place.fishingCharacter && place.fishingCharacter->animator)
            place.fishingCharacter->animator->CrossFade(netPullHash, haulCrossFade);
    SetupGetNetFishingData(system, spot, net);
    // The haul count (a first haul is pulled faster, NetPullSpeed). A count at the int maximum
    // stays there: a wrapped one would make the next haul the first ever, and be saved.
    if (net->getCount < std::numeric_limits<int>::max()) ++net->getCount;
    system.gameEvent->onFinishedNetReturnMovement.Raise(&group);
}

// One turn or one step of a fisherman's part in a haul, eased over its period; it ends early,
// leaving him as he is, once he no longer holds the place.
Routine NetSpotKind::NetTurnIE(const FishingSpotSystem& system, CharacterComponent* fisherman,
                               CharacterFishingSpot* place, Transform* body, glm::quat target) {
    fisherman->initRot = body->Rotation();
    float elapsed = 0.0f;
    while (elapsed < netTurnPeriod) {
        body->SetRotation(
            Quaternion::Nlerp(fisherman->initRot, target, TweenParameter(elapsed, netTurnPeriod)));
        elapsed += system.frameTime;
        co_await NextFrame{};
        if (place->fishingCharacter != fisherman) co_return;
    }
    body->SetRotation(target);
}

Routine NetSpotKind::NetStepIE(const FishingSpotSystem& system, CharacterComponent* fisherman,
                               CharacterFishingSpot* place, Transform* body, glm::vec3 goal) {
    fisherman->initPos = body->Position();
    float elapsed = 0.0f;
    while (elapsed < netStepPeriod) {
        body->SetPosition(fisherman->initPos +
                          (goal - fisherman->initPos) * TweenParameter(elapsed, netStepPeriod));
        elapsed += system.frameTime;
        co_await NextFrame{};
        if (place->fishingCharacter != fisherman) co_return;
    }
    body->SetPosition(goal);
}

// Each step first checks that he still holds the place: a fisherman taken away mid-haul
// (merged, or picked up) is no longer the routine's to move, and his routine just ends.
Routine NetSpotKind::NetFishingCharacterIE(const FishingSpotSystem& system,
                                           CharacterComponent* fisherman,
                                           CharacterFishingSpot* place,
                                           NetFishingSpotGroup* group) {
    FishingSpotComponent* spot = group->data1;
    NetFishingComponent* net = group->data2;
    Transform* body = BodyOf(fisherman);
    if (!body) co_return;
    auto holds = [&] { return place->fishingCharacter == fisherman; };
    Animator* animator = fisherman->animator;
    float elapsed = 0.0f;

    // Away from the landing point along the world x axis; standing right at it, he
    // stays where he is facing as he was.
    const float landingX =
        spot->getFishRootTransform ? spot->getFishRootTransform->Position().x : body->Position().x;
    const float dx = body->Position().x - landingX;
    const glm::vec3 d = std::abs(dx) > stepSideEpsilon ? glm::vec3(dx > 0.0f ? 1.0f : -1.0f, 0, 0)
                                                       : glm::vec3(0.0f);
    const bool hasDirection = d.x != 0.0f;

    // Turn to face away.
    glm::quat target = hasDirection ? Quaternion::LookRotation(d) : body->Rotation();
    co_await NetTurnIE(system, fisherman, place, body, target);
    if (!holds()) co_return;

    // Step out.
    if (animator) animator->CrossFade(runHash, haulCrossFade);
    glm::vec3 goal = body->Position() + d * characterMoveDistance;
    co_await NetStepIE(system, fisherman, place, body, goal);
    if (!holds()) co_return;

    // Turn back toward the landing point.
    target = hasDirection ? Quaternion::LookRotation(-d) : body->Rotation();
    co_await NetTurnIE(system, fisherman, place, body, target);
    if (!holds()) co_return;

    // Cheer until the haul is counted.
    if (animator) animator->CrossFade(victoryHash, haulCrossFade);
    while (!net->getEffectFinished) {
        co_await NextFrame{};
        if (!holds()) co_return;
    }

    // Walk back to the place and take its pose.
    if (animator) animator->CrossFade(runHash, haulCrossFade);
    goal = place->spotTransform ? place->spotTransform->Position() : fisherman->initPos;
    co_await NetStepIE(system, fisherman, place, body, goal);
    if (!holds()) co_return;

    target = place->spotTransform ? place->spotTransform->Rotation() : body->Rotation();
    fisherman->initRot = body->Rotation();
    elapsed = 0.0f;
    while (elapsed < netTurnPeriod) {
        body->SetRotation(
            Quaternion::Nlerp(fisherman->initRot, target, TweenParameter(elapsed, netTurnPeriod)));
        elapsed += system.frameTime;
        co_await NextFrame{};
        if (!holds()) co_return;
    }
    if (animator) animator->CrossFade(idleHash, haulCrossFade);
}
