// RodSpotKind: one fisherman's rod cycle: throw, wait, pull, lift.
#include "game/fishing/RodSpotKind.h"

#include <cstddef>

#include "framework/Entity.h"
#include "framework/EntityManager.h"
#include "framework/GameEvent.h"
#include "game/fishing/FishingSpotSystem.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishData.h"
#include "game/model/FishingRod.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "game/model/ResourcesData.h"
#include "game/model/RodFishingComponent.h"
#include "game/model/RodFishingSpotGroup.h"
#include "platform/math/Bezier.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

// How far along a flight of `period` seconds the line is; a flight of no length is over.
float FlightParameter(float elapsed, float period) {
    // The ratio is not clamped here: 0.55 s into a flight of 0.5 s gives 1.1. The throw and the
    // lift therefore both place the hook themselves once the flight is over.
    return period > 0.0f ? elapsed / period : 1.0f;
}

}  // namespace

bool RodSpotKind::Marks(const Corvel::Entity& spot) const {
    return spot.GetComponent<RodFishingComponent>() != nullptr;
}

void RodSpotKind::OnUpdate(FishingSpotSystem& system, float deltaTime) const {
    system.entityManager->Foreach<RodFishingSpotGroup>(
        [this, &system](RodFishingSpotGroup& group, float dt) {
            IterateRodFishing(system, group, dt);
        },
        deltaTime);
}

// Fishing starts straight with a throw, whatever state the rod was left in. A fisherman without a
// rod is passed over here and in the per-frame update alike.
void RodSpotKind::OnStartFishing(FishingSpotSystem& system, Corvel::Entity&,
                                 CharacterComponent* fisherman, FishingSpotComponent*,
                                 CharacterFishingSpot*) const {
    FishingRod* rod = fisherman->fishingRod;
    if (!rod) return;
    rod->sceneObject()->SetActive(true);
    if (fisherman->animator) fisherman->animator->Play(fishRodThrowHash, -1, 0.0f);
    SetRodThrowCurve(system, fisherman, rod);
    rod->currentState = FishingRodState::Throw;
}

// Hides the rod but leaves its state alone; OnStartFishing sets it back to Throw.
void RodSpotKind::OnFinishFishing(FishingSpotSystem&, Corvel::Entity&,
                                  CharacterComponent* fisherman, FishingSpotComponent*,
                                  CharacterFishingSpot*) const {
    if (fisherman->fishingRod) fisherman->fishingRod->sceneObject()->SetActive(false);
}

void RodSpotKind::IterateRodFishing(FishingSpotSystem& system, RodFishingSpotGroup& group,
                                    float deltaTime) const {
    if (!group.data1 || !group.data2) return;
    auto& places = group.data1->characterFishingSpots;
    // Indexed: a handler of the lift may not add places, but must not break the walk either.
    for (std::size_t i = 0; i < places.size(); ++i) {
        CharacterComponent* occupant = places[i].fishingCharacter;
        // While a fisherman is held, neither his flight clock nor his power advances.
        if (!occupant || occupant->currentState == CharacterState::Hold) continue;
        UpdateRodFishingMovement(system, group, occupant, deltaTime);
    }
}

void RodSpotKind::UpdateRodFishingMovement(FishingSpotSystem& system, RodFishingSpotGroup& group,
                                           CharacterComponent* fisherman, float deltaTime) const {
    FishingRod* rod = fisherman->fishingRod;
    if (!rod) return;
    // One state is worked per update, so a state set inside a handler first runs on the next
    // update. Idle is left only through OnStartFishing.
    switch (rod->currentState) {
        case FishingRodState::Throw:
            UpdateRodThrowMovement(system, fisherman, rod, deltaTime);
            break;
        case FishingRodState::Wait:
            UpdateRodWaitMovement(system, group, fisherman, deltaTime);
            break;
        case FishingRodState::Pull:
            UpdateRodPullMovement(system, group, fisherman, deltaTime);
            break;
        case FishingRodState::Up:
            UpdateRodUpMovement(system, fisherman, rod, deltaTime);
            break;
        case FishingRodState::Idle:
            break;
    }
}

void RodSpotKind::UpdateRodThrowMovement(FishingSpotSystem& system, CharacterComponent* fisherman,
                                         FishingRod* rod, float deltaTime) const {
    const ResourcesData& tuning = system.Tuning();
    if (!FlyHook(*rod, tuning.rodThrowPeriod, deltaTime)) return;

    Transform* hook = rod->rodTransform;
    // Lands the hook exactly on the target, since the last step of the flight may have run past
    // it.
    if (hook) hook->SetPosition(rod->targetPos);
    rod->currentState = FishingRodState::Wait;
    // The effect is only moved here; it is switched on at the bite, in UpdateRodWaitMovement.
    if (rod->waterEffect && hook) rod->waterEffect->transform().SetPosition(hook->Position());
    // Has to come before the speed is worked out, which reads the rod's current fish as it stands
    // after this call.
    system.SetupGetRodFishingData(fisherman->currentFishingSpot, fisherman);
    float d = weightlessSlowness;
    if (rod->currentFishData) {
        const float slowness = rod->currentFishData->weight * tuning.weightToDownSpeed;
        if (slowness > 0.0f) d = slowness;
    }
    // Power per second, fixed here for both the wait and the pull, so a later change of base speed
    // counts from the next throw. With additionalSpeed 0.5, base speed 2, enhance factor 1 and
    // slowness 4 × 0.5 = 2, it is 1.5 × 2 × 1 / 2 = 1.5.
    rod->currentSpeed = (1.0f + fisherman->additionalSpeed) * system.gameStat->currentBaseSpeed *
                        system.RodEnhanceFactor() / d;
}

void RodSpotKind::UpdateRodWaitMovement(FishingSpotSystem& system, RodFishingSpotGroup&,
                                        CharacterComponent* fisherman, float deltaTime) const {
    FishingRod* rod = fisherman->fishingRod;
    fisherman->powerCount += rod->currentSpeed * deltaTime;
    // With a collect power of 90 the bite comes at 60. The count is kept, so the pull has only the
    // remaining 30 to gather.
    if (fisherman->powerCount < BitePower(system.gameStat->fishingCollectPower)) return;
    if (rod->waterEffect) rod->waterEffect->SetActive(true);
    rod->currentState = FishingRodState::Pull;
    if (fisherman->animator) fisherman->animator->CrossFade(fishPullHash, pullCrossFade);
}

void RodSpotKind::UpdateRodPullMovement(FishingSpotSystem& system, RodFishingSpotGroup& group,
                                        CharacterComponent* fisherman, float deltaTime) const {
    FishingRod* rod = fisherman->fishingRod;
    fisherman->powerCount += rod->currentSpeed * deltaTime;
    if (fisherman->powerCount < system.gameStat->fishingCollectPower) return;

    // Power beyond the threshold is dropped, not carried over to the next catch.
    fisherman->powerCount = 0.0f;
    if (rod->waterEffect) rod->waterEffect->SetActive(false);
    // Read before targetPos is overwritten: without a hook transform, the old target, where the
    // throw ended, is the start of the lift.
    rod->startPos = rod->rodTransform ? rod->rodTransform->Position() : rod->targetPos;
    rod->targetPos = fisherman->owner && fisherman->owner->transform
                         ? fisherman->owner->transform->Position()
                         : rod->startPos;
    rod->controlPos = Bezier::ControlPoint(rod->startPos, rod->targetPos, rodControlHeight);
    rod->currentState = FishingRodState::Up;
    if (fisherman->animator) fisherman->animator->Play(fishUpHash, -1, 0.0f);
    // Raised last, when the power is back at zero and the rod is already set up for the lift, so
    // handlers see the finished change of state.
    system.gameEvent->onAccumulateRodPower.Raise(fisherman, group.data1);
}

void RodSpotKind::UpdateRodUpMovement(FishingSpotSystem& system, CharacterComponent* fisherman,
                                      FishingRod* rod, float deltaTime) const {
    if (!FlyHook(*rod, system.Tuning().rodUpPeriod, deltaTime)) return;

    // The flight ended at the fisherman's world position; a zero local position puts the hook back
    // at its parent's origin.
    if (rod->rodTransform) rod->rodTransform->localPosition = glm::vec3(0.0f);
    rod->currentState = FishingRodState::Throw;
    if (fisherman->animator) fisherman->animator->Play(fishRodThrowHash, -1, 0.0f);
    // The curve is taken anew from his present pose, so a fisherman who has moved or turned throws
    // to a new spot.
    SetRodThrowCurve(system, fisherman, rod);
}

// Throw and lift share this one clock, which works because they never overlap and it is zeroed at
// the end of a flight. Without a hook transform the clock still runs, so the cycle goes on.
bool RodSpotKind::FlyHook(FishingRod& rod, float period, float deltaTime) {
    rod.movementTimeCount += deltaTime;
    const float t = FlightParameter(rod.movementTimeCount, period);
    if (rod.rodTransform)
        rod.rodTransform->SetPosition(
            Bezier::Quadratic(rod.startPos, rod.controlPos, rod.targetPos, t));
    if (rod.movementTimeCount < period) return false;
    rod.movementTimeCount = 0.0f;
    return true;
}

void RodSpotKind::SetRodThrowCurve(const FishingSpotSystem& system, CharacterComponent* fisherman,
                                   FishingRod* rod) {
    // Without a body the rod keeps its previous curve.
    if (!fisherman->owner || !fisherman->owner->transform) return;
    const Transform& body = *fisherman->owner->transform;
    const glm::vec3 p = body.Position();
    const glm::vec3 f = body.Forward();
    const float distance = system.gameStat->rodDistance;
    rod->startPos = p;
    // Height does not include p.y, so the line lands relative to world height zero and not to the
    // fisherman's own height. From (2, 1, 3), facing (0, 0, 1) at distance 5, the target is (2, 0,
    // 8).
    rod->targetPos = glm::vec3(p.x + f.x * distance, f.y * distance, p.z + f.z * distance);
    rod->controlPos = Bezier::ControlPoint(rod->startPos, rod->targetPos, rodControlHeight);
}
