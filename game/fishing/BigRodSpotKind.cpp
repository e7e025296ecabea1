// BigRodSpotKind: the big rod's shared cycle and its start and stop.
#include "game/fishing/BigRodSpotKind.h"

#include <algorithm>

#include "framework/Entity.h"
#include "framework/EntityManager.h"
#include "framework/GameEvent.h"
#include "game/fishing/FishingSpotSystem.h"
#include "game/model/BigRodFishingComponent.h"
#include "game/model/BigRodFishingSpotGroup.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "platform/scene/SceneObject.h"

namespace {

// The time left over after a phase of `period`, kept below the next phase's length so that
// one frame never finishes more than one phase.
float Carry(float count, float period, float nextPeriod) {
    // With a count of 5.5, a period of 5 and a next period of 2, 0.5 is carried. A count of 9
    // would leave 4, which is cut to 2, so the next phase ends on the following step. The inner
    // max keeps the upper bound from falling below zero, which std::clamp does not allow.
    return std::clamp(count - period, 0.0f, std::max(nextPeriod, 0.0f));
}

}  // namespace

// OnStartFishing and OnFinishFishing use this component without a null check, so they need a spot
// for which this is true.
bool BigRodSpotKind::Marks(const Corvel::Entity& spot) const {
    return spot.GetComponent<BigRodFishingComponent>() != nullptr;
}

void BigRodSpotKind::OnUpdate(FishingSpotSystem& system, float deltaTime) const {
    system.entityManager->Foreach<BigRodFishingSpotGroup>(
        [this, &system](BigRodFishingSpotGroup& group, float dt) {
            IterateBigRodFishing(system, group, dt);
        },
        deltaTime);
}

void BigRodSpotKind::OnStartFishing(FishingSpotSystem& system, Corvel::Entity& entity,
                                    CharacterComponent*, FishingSpotComponent* spot,
                                    CharacterFishingSpot*) const {
    auto* bigRod = entity.GetComponent<BigRodFishingComponent>();
    // The newcomer has to be counted already: the first makes it 1 and starts the cycle, a second
    // makes it 2 and joins the running one.
    if (system.gameStat->GetFishingHumanNumbers(spot) != 1) return;
    bigRod->currentRodState = FishingRodState::Throw;
    bigRod->currentSpeed = 0.0f;
    bigRod->movementTimeCount = 0.0f;
}

void BigRodSpotKind::OnFinishFishing(FishingSpotSystem& system, Corvel::Entity& entity,
                                     CharacterComponent*, FishingSpotComponent* spot,
                                     CharacterFishingSpot*) const {
    auto* bigRod = entity.GetComponent<BigRodFishingComponent>();
    // Here the leaver must no longer be counted. The time count can stay as it is, since the next
    // start sets it to zero.
    if (system.gameStat->GetFishingHumanNumbers(spot) > 0) return;
    bigRod->currentRodState = FishingRodState::Idle;
    bigRod->currentSpeed = 0.0f;
    if (bigRod->waterEffect) bigRod->waterEffect->SetActive(false);
}

// Two occupants with additional speeds of 0 and 0.5 sum to 2.5; with a base speed of 2 and a rod
// factor of 1 the result is 5. If all are held the speed is 0, so the cycle stands still without
// becoming Idle.
float BigRodSpotKind::BigRodSpeed(const FishingSpotSystem& system,
                                  const FishingSpotComponent& spot) {
    float sum = 0.0f;
    for (const CharacterFishingSpot& place : spot.characterFishingSpots) {
        const CharacterComponent* occupant = place.fishingCharacter;
        if (occupant && occupant->currentState != CharacterState::Hold)
            sum += 1.0f + occupant->additionalSpeed;
    }
    return sum * system.gameStat->currentBaseSpeed * system.RodEnhanceFactor();
}

void BigRodSpotKind::IterateBigRodFishing(FishingSpotSystem& system, BigRodFishingSpotGroup& group,
                                          float deltaTime) const {
    FishingSpotComponent* spot = group.data1;
    BigRodFishingComponent* bigRod = group.data2;
    if (!spot || !bigRod || bigRod->currentRodState == FishingRodState::Idle) return;

    // Throw takes no time of its own: the cast is set up once and the same frame already counts
    // toward the wait.
    if (bigRod->currentRodState == FishingRodState::Throw) {
        system.SetupGetBigRodFishingData(spot, bigRod);
        if (bigRod->bigRodAnimator) bigRod->bigRodAnimator->Play(bigRodThrowHash, -1, 0.0f);
        if (bigRod->waterEffect) bigRod->waterEffect->SetActive(false);
        bigRod->currentRodState = FishingRodState::Wait;
    }

    // Worked out anew each frame, so a change of crew counts in mid-phase. The count is time
    // multiplied by speed: a wait of 10 at speed 5 lasts 2 seconds.
    bigRod->currentSpeed = BigRodSpeed(system, *spot);
    bigRod->movementTimeCount += bigRod->currentSpeed * deltaTime;
    if (bigRod->currentRodState == FishingRodState::Wait) {
        if (bigRod->movementTimeCount < bigRod->waitPeriod) return;
        bigRod->movementTimeCount =
            Carry(bigRod->movementTimeCount, bigRod->waitPeriod, bigRod->pullPeriod);
        if (bigRod->waterEffect) bigRod->waterEffect->SetActive(true);
        if (bigRod->bigRodAnimator)
            bigRod->bigRodAnimator->CrossFade(bigRodPullHash, pullCrossFade);
        bigRod->currentRodState = FishingRodState::Pull;
        return;
    }
    if (bigRod->currentRodState != FishingRodState::Pull) return;
    if (bigRod->movementTimeCount < bigRod->pullPeriod) return;
    // The remainder survives the Throw step, which does not reset the count, and so shortens the
    // next wait.
    bigRod->movementTimeCount =
        Carry(bigRod->movementTimeCount, bigRod->pullPeriod, bigRod->waitPeriod);
    if (bigRod->waterEffect) bigRod->waterEffect->SetActive(false);
    // The next cast (and its fish) comes with the next frame.
    bigRod->currentRodState = FishingRodState::Throw;
    // Raised last, so a state set by a listener is not overwritten here.
    system.gameEvent->onAccumulateBigRodPower.Raise(spot, bigRod);
}
