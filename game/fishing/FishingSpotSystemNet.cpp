// FishingSpotSystem, the net: a net lies out at the far end of its path with a haul in it;
// the fishermen at its spot pull it ashore in pulses (a second of pulling, half a second of
// rest). Ashore, while its stage is on screen, input closes, the fishermen step aside and
// cheer until the haul's fish are counted, walk back, input opens again and the net goes
// back out by itself with a new haul. Distances run along the path from its far end (0)
// to the shore end (totalDistance); the ropes are paid out by what is pulled in.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "framework/Entity.h"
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

float FishingSpotSystem::PowerToSpeed() const {
    return resources ? resources->powerToSpeed : 1.0f;
}

float FishingSpotSystem::NetReturnSpeed() const {
    return resources ? resources->netReturnSpeed : 1.0f;
}

float FishingSpotSystem::MaxRopeDistance() const {
    return resources ? resources->maxRopeDistance : 27.0f;
}

void FishingSpotSystem::SetRopeLength(NetFishingComponent& net, float length) {
    if (net.ropeCursor1) net.ropeCursor1->ChangeLength(length);
    if (net.ropeCursor2) net.ropeCursor2->ChangeLength(length);
}

void FishingSpotSystem::PlaceNet(NetFishingComponent& net, float distance) {
    if (!net.netSpline || !net.fishingNet || !net.fishingNet->netTransform) return;
    const Corvel::NodePoint point = net.netSpline->GetPoint(distance, glm::vec3(0.0f));
    net.fishingNet->netTransform->SetPositionAndRotation(point.position, point.rotation);
}

void FishingSpotSystem::SetupNetFishingSpot(NetFishingSpotGroup& group) {
    NetFishingComponent* net = group.data2;
    if (!group.data1 || !net) return;
    PlaceNet(*net, 0.0f);
    net->totalDistance = net->netSpline ? net->netSpline->totalDistance - netDistanceOffset : 0.0f;
    SetRopeLength(*net, netSetupRopeLength);
    // Every place's routine at once, without growing the list in play.
    net->netFisherAnimations.reserve(group.data1->characterFishingSpots.size());
}

void FishingSpotSystem::SetupGetNetFishingData(FishingSpotComponent*, NetFishingComponent* net) {
    if (!net) return;
    netHaul.clear();
    const int draws = net->fishingNet ? net->fishingNet->maxGetFishNumbers : 0;
    if (netHaul.capacity() < static_cast<std::size_t>(std::max(draws, 0)))
        netHaul.reserve(static_cast<std::size_t>(draws));
    // Kinds over the whole lake, not the stage's list; a kind without data is no fish.
    for (int i = 0; i < draws; ++i)
        if (FishData* fish = gameStat->GetFishDataPerFishType(GameStat::GetRandom<FishType>()))
            netHaul.push_back(fish);
    gameEvent->onFinishedSettingNetFishingData.Raise(net, netHaul);
}

float FishingSpotSystem::NetPullSpeed(const FishingSpotComponent& spot,
                                      const NetFishingComponent& net) const {
    float speed = 0.0f;
    for (const CharacterFishingSpot& place : spot.characterFishingSpots) {
        const CharacterComponent* occupant = place.fishingCharacter;
        if (occupant && occupant->currentState != CharacterState::Hold)
            speed +=
                (1.0f + occupant->additionalSpeed) * gameStat->currentBaseSpeed * PowerToSpeed();
    }
    const float weight = net.fishingNet ? net.fishingNet->totalWeight : 0.0f;
    if ((weight * 0.5f + 1.0f) * static_cast<float>(net.getCount) > 0.0f) return speed;
    return speed / 0.25f;
}

void FishingSpotSystem::IterateNetFishing(NetFishingSpotGroup& group, float deltaTime) {
    if (!group.data1 || !group.data2 || !group.data2->isInitialized) return;
    group.data2->currentSpeed = NetPullSpeed(*group.data1, *group.data2);
    UpdateNetMovement(group, deltaTime);
}

void FishingSpotSystem::UpdateNetMovement(NetFishingSpotGroup& group, float deltaTime) {
    switch (group.data2->netMoveType) {
        case NetMoveType::Pull:
            UpdateNetPullMovement(group, deltaTime);
            break;
        case NetMoveType::Break:
            UpdateNetBreakMovement(group, deltaTime);
            break;
        case NetMoveType::Effect:
            UpdateNetGetEffectMovement(group, deltaTime);
            break;
        case NetMoveType::Return:
            UpdateReturnNetMovement(group, deltaTime);
            break;
    }
}

void FishingSpotSystem::UpdateNetPullMovement(NetFishingSpotGroup& group, float deltaTime) {
    FishingSpotComponent* spot = group.data1;
    NetFishingComponent* net = group.data2;
    net->movementTimeCount += deltaTime;
    if (net->movementTimeCount > netPullingPeriod) {
        net->movementTimeCount = 0.0f;
        net->netMoveType = NetMoveType::Break;
        return;
    }
    net->currentDistance += net->currentSpeed * deltaTime;
    SetRopeLength(*net, MaxRopeDistance() - std::max(net->currentDistance, 0.0f));
    PlaceNet(*net, std::min(net->currentDistance, net->totalDistance));
    // Ashore, the haul lands only where the player looks; elsewhere the net waits there.
    if (net->currentDistance < net->totalDistance || spot->existStage != gameStat->currentStage)
        return;

    net->currentDistance = 0.0f;
    net->getEffectFinished = false;
    for (CharacterFishingSpot& place : spot->characterFishingSpots)
        if (place.fishingCharacter)
            net->netFisherAnimations.push_back(
                NetFishingCharacterIE(place.fishingCharacter, &place, &group));
    if (net->netFisherAnimations.empty()) {
        // Nobody left to cheer: the fish are still flown out and paid, and the net goes
        // back out at once, input untouched.
        net->netMoveType = NetMoveType::Return;
        gameEvent->onFinishedNetPullMovement.Raise(spot, net);
        return;
    }
    net->netMoveType = NetMoveType::Effect;
    ++netsHauling;
    gameStat->isOperatable = false;
    gameEvent->onFinishedNetPullMovement.Raise(spot, net);
}

void FishingSpotSystem::UpdateNetBreakMovement(NetFishingSpotGroup& group, float deltaTime) {
    NetFishingComponent* net = group.data2;
    net->movementTimeCount += deltaTime;
    if (net->movementTimeCount <= netBreakingPeriod) return;
    net->movementTimeCount = 0.0f;
    net->netMoveType = NetMoveType::Pull;
}

void FishingSpotSystem::UpdateNetGetEffectMovement(NetFishingSpotGroup& group, float) {
    NetFishingComponent* net = group.data2;
    auto& routines = net->netFisherAnimations;
    for (std::size_t i = routines.size(); i-- > 0;) {
        if (routines[i].Advance()) continue;
        routines.erase(routines.begin() + static_cast<std::ptrdiff_t>(i));
        if (routines.empty()) FinishNetHaul(*net);
    }
}

void FishingSpotSystem::FinishNetHaul(NetFishingComponent& net) {
    net.netMoveType = NetMoveType::Return;
    // Two nets may have hauls ashore at once: input waits for the last of them.
    if (netsHauling > 0) --netsHauling;
    if (netsHauling == 0) gameStat->isOperatable = true;
}

void FishingSpotSystem::UpdateReturnNetMovement(NetFishingSpotGroup& group, float deltaTime) {
    FishingSpotComponent* spot = group.data1;
    NetFishingComponent* net = group.data2;
    net->currentDistance += NetReturnSpeed() * deltaTime;
    const float out = std::max(net->totalDistance - net->currentDistance, 0.0f);
    SetRopeLength(*net, MaxRopeDistance() - out);
    PlaceNet(*net, out);
    if (net->currentDistance < net->totalDistance) return;

    // The pulse count runs on: the first pull after a return continues the last one.
    net->netMoveType = NetMoveType::Pull;
    net->currentDistance = 0.0f;
    for (CharacterFishingSpot& place : spot->characterFishingSpots)
        if (place.fishingCharacter && place.fishingCharacter->animator)
            place.fishingCharacter->animator->CrossFade(netPullHash, 0.1f);
    SetupGetNetFishingData(spot, net);
    // A count at the int maximum stays there: a wrapped one would make the next haul the
    // first ever, and be saved.
    if (net->getCount < std::numeric_limits<int>::max()) ++net->getCount;
    gameEvent->onFinishedNetReturnMovement.Raise(&group);
}

void FishingSpotSystem::OnFinishedNetFishRemoveEffect(NetFishingComponent* net) {
    if (net) net->getEffectFinished = true;
}

// One turn or one step of a fisherman's part in a haul, eased over its period; it ends early,
// leaving him as he is, once he no longer holds the place.
Routine FishingSpotSystem::NetTurnIE(CharacterComponent* fisherman, CharacterFishingSpot* place,
                                     Transform* body, glm::quat target) {
    fisherman->initRot = body->Rotation();
    float elapsed = 0.0f;
    while (elapsed < netTurnPeriod) {
        body->SetRotation(
            Quaternion::Nlerp(fisherman->initRot, target, TweenParameter(elapsed, netTurnPeriod)));
        elapsed += frameTime;
        co_await NextFrame{};
        if (place->fishingCharacter != fisherman) co_return;
    }
    body->SetRotation(target);
}

Routine FishingSpotSystem::NetStepIE(CharacterComponent* fisherman, CharacterFishingSpot* place,
                                     Transform* body, glm::vec3 goal) {
    fisherman->initPos = body->Position();
    float elapsed = 0.0f;
    while (elapsed < netStepPeriod) {
        body->SetPosition(fisherman->initPos +
                          (goal - fisherman->initPos) * TweenParameter(elapsed, netStepPeriod));
        elapsed += frameTime;
        co_await NextFrame{};
        if (place->fishingCharacter != fisherman) co_return;
    }
    body->SetPosition(goal);
}

// Each step first checks that he still holds the place: a fisherman taken away mid-haul
// (merged, or picked up) is no longer the routine's to move, and his routine just ends.
Routine FishingSpotSystem::NetFishingCharacterIE(CharacterComponent* fisherman,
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
    const glm::vec3 d =
        std::abs(dx) > 0.00001f ? glm::vec3(dx > 0.0f ? 1.0f : -1.0f, 0, 0) : glm::vec3(0.0f);
    const bool hasDirection = d.x != 0.0f;

    // Turn to face away.
    glm::quat target = hasDirection ? Quaternion::LookRotation(d) : body->Rotation();
    co_await NetTurnIE(fisherman, place, body, target);
    if (!holds()) co_return;

    // Step out.
    if (animator) animator->CrossFade(runHash, 0.1f);
    glm::vec3 goal = body->Position() + d * characterMoveDistance;
    co_await NetStepIE(fisherman, place, body, goal);
    if (!holds()) co_return;

    // Turn back toward the landing point.
    target = hasDirection ? Quaternion::LookRotation(-d) : body->Rotation();
    co_await NetTurnIE(fisherman, place, body, target);
    if (!holds()) co_return;

    // Cheer until the haul is counted.
    if (animator) animator->CrossFade(victoryHash, 0.1f);
    while (!net->getEffectFinished) {
        co_await NextFrame{};
        if (!holds()) co_return;
    }

    // Walk back to the place and take its pose.
    if (animator) animator->CrossFade(runHash, 0.1f);
    goal = place->spotTransform ? place->spotTransform->Position() : fisherman->initPos;
    co_await NetStepIE(fisherman, place, body, goal);
    if (!holds()) co_return;

    target = place->spotTransform ? place->spotTransform->Rotation() : body->Rotation();
    fisherman->initRot = body->Rotation();
    elapsed = 0.0f;
    while (elapsed < netTurnPeriod) {
        body->SetRotation(
            Quaternion::Nlerp(fisherman->initRot, target, TweenParameter(elapsed, netTurnPeriod)));
        elapsed += frameTime;
        co_await NextFrame{};
        if (!holds()) co_return;
    }
    if (animator) animator->CrossFade(idleHash, 0.1f);
}
