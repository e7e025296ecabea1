// FishingSpotSystem, the rod: each fisherman at a rod spot throws, gathers power while the
// line waits, pulls once two thirds are in, lifts the fish at full power and reels in.
#include <cstddef>

#include "framework/Entity.h"
#include "framework/GameEvent.h"
#include "game/fishing/FishingSpotSystem.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishData.h"
#include "game/model/FishingRod.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "game/model/RodFishingSpotGroup.h"
#include "platform/math/Bezier.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

// How far along a flight of `period` seconds the line is; a flight of no length is over.
float FlightParameter(float elapsed, float period) {
    // The result is not capped at 1: the frame that ends a flight can overshoot, as 0.55 s of 0.5
    // s gives 1.1. Both callers then place the hook themselves in that same frame.
    return period > 0.0f ? elapsed / period : 1.0f;
}

}  // namespace

void FishingSpotSystem::IterateRodFishing(RodFishingSpotGroup& group, float deltaTime) {
    if (!group.data1 || !group.data2) return;
    auto& places = group.data1->characterFishingSpots;
    // Indexed: a handler of the lift may not add places, but must not break the walk either.
    for (std::size_t i = 0; i < places.size(); ++i) {
        // The occupant is read anew at each index, so a place emptied or refilled by an earlier
        // fisherman's event is seen as it is now. One on Hold is skipped with his power and flight
        // time untouched, and carries on from there later.
        CharacterComponent* occupant = places[i].fishingCharacter;
        if (!occupant || occupant->currentState == CharacterState::Hold) continue;
        UpdateRodFishingMovement(group, occupant, deltaTime);
    }
}

// One state is run per frame. A state set during the call is first acted on in the next frame, and
// the time left over from the old one is not passed on.
void FishingSpotSystem::UpdateRodFishingMovement(RodFishingSpotGroup& group,
                                                 CharacterComponent* fisherman, float deltaTime) {
    FishingRod* rod = fisherman->fishingRod;
    if (!rod) return;
    switch (rod->currentState) {
        case FishingRodState::Throw:
            UpdateRodThrowMovement(fisherman, rod, deltaTime);
            break;
        case FishingRodState::Wait:
            UpdateRodWaitMovement(group, fisherman, deltaTime);
            break;
        case FishingRodState::Pull:
            UpdateRodPullMovement(group, fisherman, deltaTime);
            break;
        case FishingRodState::Up:
            UpdateRodUpMovement(fisherman, rod, deltaTime);
            break;
        case FishingRodState::Idle:
            break;
    }
}

// Flies the hook from startPos to targetPos over controlPos. The frame it lands also draws the
// fish and fixes the speed at which the wait and the pull gather power.
void FishingSpotSystem::UpdateRodThrowMovement(CharacterComponent* fisherman, FishingRod* rod,
                                               float deltaTime) {
    const float period = RodThrowPeriod();
    rod->movementTimeCount += deltaTime;
    const float t = FlightParameter(rod->movementTimeCount, period);
    Transform* hook = rod->rodTransform;
    if (hook)
        hook->SetPosition(Bezier::Quadratic(rod->startPos, rod->controlPos, rod->targetPos, t));
    if (rod->movementTimeCount < period) return;

    // UpdateRodUpMovement counts in the same field. Neither the wait nor the pull touches it, so
    // this zero is also where the reel-in starts.
    rod->movementTimeCount = 0.0f;
    if (hook) hook->SetPosition(rod->targetPos);
    rod->currentState = FishingRodState::Wait;
    if (rod->waterEffect && hook) rod->waterEffect->transform().SetPosition(hook->Position());
    // Must come before the speed is worked out, which divides by the weight of
    // rod->currentFishData.
    SetupGetRodFishingData(fisherman->currentFishingSpot, fisherman);
    // A fish of no weight (broken content) would be landed every frame: it counts as 1.
    float d = 1.0f;
    if (rod->currentFishData) {
        const float slowness = rod->currentFishData->weight * WeightToDownSpeed();
        if (slowness > 0.0f) d = slowness;
    }
    // Worked out once per cast: a bonus gained while the line waits counts from the next landing.
    // With additionalSpeed 0.5, base speed 2, rod factor 1 and d 2, it is 1.5 * 2 * 1 / 2 = 1.5
    // power per second.
    rod->currentSpeed =
        (1.0f + fisherman->additionalSpeed) * gameStat->currentBaseSpeed * RodEnhanceFactor() / d;
}

void FishingSpotSystem::UpdateRodWaitMovement(RodFishingSpotGroup&, CharacterComponent* fisherman,
                                              float deltaTime) {
    FishingRod* rod = fisherman->fishingRod;
    fisherman->powerCount += rod->currentSpeed * deltaTime;
    // With a fishingCollectPower of 30 the pull begins at 20. The power is kept, so the pull only
    // has to gather the last third.
    if (fisherman->powerCount < 2.0f * gameStat->fishingCollectPower / 3.0f) return;
    if (rod->waterEffect) rod->waterEffect->SetActive(true);
    rod->currentState = FishingRodState::Pull;
    if (fisherman->animator) fisherman->animator->CrossFade(fishPullHash, 0.2f);
}

void FishingSpotSystem::UpdateRodPullMovement(RodFishingSpotGroup& group,
                                              CharacterComponent* fisherman, float deltaTime) {
    FishingRod* rod = fisherman->fishingRod;
    fisherman->powerCount += rod->currentSpeed * deltaTime;
    if (fisherman->powerCount < gameStat->fishingCollectPower) return;

    // Power above the goal is dropped, so the next wait starts from zero.
    fisherman->powerCount = 0.0f;
    if (rod->waterEffect) rod->waterEffect->SetActive(false);
    // The reel-in starts where the hook is now and ends where the fisherman stands at this moment;
    // the curve does not follow him if he moves. Without a transform for him, start and target
    // coincide.
    rod->startPos = rod->rodTransform ? rod->rodTransform->Position() : rod->targetPos;
    rod->targetPos = fisherman->owner && fisherman->owner->transform
                         ? fisherman->owner->transform->Position()
                         : rod->startPos;
    rod->controlPos = Bezier::ControlPoint(rod->startPos, rod->targetPos, rodControlHeight);
    rod->currentState = FishingRodState::Up;
    if (fisherman->animator) fisherman->animator->Play(fishUpHash, -1, 0.0f);
    // Raised last, with the hook still at the catch: GetFishEffectSystem starts the fish at the
    // hook's position and takes its kind from the rod.
    gameEvent->onAccumulateRodPower.Raise(fisherman, group.data1);
}

void FishingSpotSystem::UpdateRodUpMovement(CharacterComponent* fisherman, FishingRod* rod,
                                            float deltaTime) {
    const float period = RodUpPeriod();
    rod->movementTimeCount += deltaTime;
    const float t = FlightParameter(rod->movementTimeCount, period);
    Transform* hook = rod->rodTransform;
    if (hook)
        hook->SetPosition(Bezier::Quadratic(rod->startPos, rod->controlPos, rod->targetPos, t));
    if (rod->movementTimeCount < period) return;

    rod->movementTimeCount = 0.0f;
    // The flight aimed at the fisherman's own position, so the hook is put back at its parent's
    // origin instead of being left at targetPos.
    if (hook) hook->localPosition = glm::vec3(0.0f);
    rod->currentState = FishingRodState::Throw;
    if (fisherman->animator) fisherman->animator->Play(fishRodThrowHash, -1, 0.0f);
    // The three curve points still describe the reel-in, and the throw reads the same fields next
    // frame. The call comes after the hook is back at its parent's origin.
    SetRodThrowCurve(fisherman, rod);
}
