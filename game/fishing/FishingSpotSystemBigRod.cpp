// FishingSpotSystem, the big rod: one rod that the fishermen at its spot work together.
// While at least one of them stands there it casts, waits `waitPeriod` and pulls for
// `pullPeriod`, then lands the fish and casts again at once. Both periods are counted in
// cycle time, which runs at the sum of its fishermen's speeds (each (1 + additionalSpeed)
// × base speed, like a rod's power, and the rod level's factor on top), summed afresh each
// frame so that a second fisherman speeds up the catch already on the line. What runs
// past the end of a phase carries into the next, so the rate is exact whatever the frame.
#include <algorithm>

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
    return std::clamp(count - period, 0.0f, std::max(nextPeriod, 0.0f));
}

}  // namespace

float FishingSpotSystem::BigRodSpeed(const FishingSpotComponent& spot) const {
    float sum = 0.0f;
    for (const CharacterFishingSpot& place : spot.characterFishingSpots) {
        const CharacterComponent* occupant = place.fishingCharacter;
        if (occupant && occupant->currentState != CharacterState::Hold)
            sum += 1.0f + occupant->additionalSpeed;
    }
    return sum * gameStat->currentBaseSpeed * RodEnhanceFactor();
}

void FishingSpotSystem::IterateBigRodFishing(BigRodFishingSpotGroup& group, float deltaTime) {
    FishingSpotComponent* spot = group.data1;
    BigRodFishingComponent* bigRod = group.data2;
    if (!spot || !bigRod || bigRod->currentRodState == FishingRodState::Idle) return;

    if (bigRod->currentRodState == FishingRodState::Throw) {
        SetupGetBigRodFishingData(spot, bigRod);
        if (bigRod->bigRodAnimator) bigRod->bigRodAnimator->Play(bigRodThrowHash, -1, 0.0f);
        if (bigRod->waterEffect) bigRod->waterEffect->SetActive(false);
        bigRod->currentRodState = FishingRodState::Wait;
    }

    bigRod->currentSpeed = BigRodSpeed(*spot);
    bigRod->movementTimeCount += bigRod->currentSpeed * deltaTime;
    if (bigRod->currentRodState == FishingRodState::Wait) {
        if (bigRod->movementTimeCount < bigRod->waitPeriod) return;
        bigRod->movementTimeCount =
            Carry(bigRod->movementTimeCount, bigRod->waitPeriod, bigRod->pullPeriod);
        if (bigRod->waterEffect) bigRod->waterEffect->SetActive(true);
        if (bigRod->bigRodAnimator) bigRod->bigRodAnimator->CrossFade(bigRodPullHash, 0.2f);
        bigRod->currentRodState = FishingRodState::Pull;
        return;
    }
    if (bigRod->currentRodState != FishingRodState::Pull) return;
    if (bigRod->movementTimeCount < bigRod->pullPeriod) return;
    bigRod->movementTimeCount =
        Carry(bigRod->movementTimeCount, bigRod->pullPeriod, bigRod->waitPeriod);
    if (bigRod->waterEffect) bigRod->waterEffect->SetActive(false);
    // The next cast (and its fish) comes with the next frame.
    bigRod->currentRodState = FishingRodState::Throw;
    gameEvent->onAccumulateBigRodPower.Raise(spot, bigRod);
}
