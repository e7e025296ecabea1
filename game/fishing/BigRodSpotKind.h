// BigRodSpotKind: the big-rod spots, one rod that the fishermen at the spot work together.
// While at least one of them stands there it casts, waits `waitPeriod` and pulls for
// `pullPeriod`, then lands the fish (onAccumulateBigRodPower) and casts again at once. Both
// periods are counted in cycle time, which runs at the sum of its fishermen's speeds (each
// (1 + additionalSpeed) × base speed, like a rod's power, and the rod level's factor on
// top), summed afresh each frame so that a second fisherman speeds up the catch already on
// the line. What runs past the end of a phase carries into the next, so the rate is exact
// whatever the frame. The cycle's state lives on the spot's BigRodFishingComponent.
#pragma once

#include "game/fishing/FishingSpotKind.h"
#include "platform/animation/Animator.h"

class BigRodFishingSpotGroup;

class BigRodSpotKind : public FishingSpotKind {
public:
    // The big rod's own animator states.
    static inline const int bigRodThrowHash = Animator::StringToHash("Throw");
    static inline const int bigRodPullHash = Animator::StringToHash("Pull");
    // Normalised duration of the cross-fade into the pull.
    static constexpr float pullCrossFade = 0.2f;

    const char* Name() const override { return "BigRod"; }
    bool Marks(const Corvel::Entity& spot) const override;
    void OnUpdate(FishingSpotSystem& system, float deltaTime) const override;
    // The first fisherman to arrive starts the cycle; the last to leave stops it.
    void OnStartFishing(FishingSpotSystem& system, Corvel::Entity& entity,
                        CharacterComponent* fisherman, FishingSpotComponent* spot,
                        CharacterFishingSpot* place) const override;
    void OnFinishFishing(FishingSpotSystem& system, Corvel::Entity& entity,
                         CharacterComponent* fisherman, FishingSpotComponent* spot,
                         CharacterFishingSpot* place) const override;

    void IterateBigRodFishing(FishingSpotSystem& system, BigRodFishingSpotGroup& group,
                              float deltaTime) const;
    // Per second of cycle time: the sum over the fishermen standing at the spot (not being
    // dragged) of (1 + additionalSpeed) × base speed, times the rod-level factor.
    static float BigRodSpeed(const FishingSpotSystem& system, const FishingSpotComponent& spot);
};
