// RodSpotKind: the rod spots. Each fisherman at one works his own rod: he throws the line
// on a curve, gathers power while it waits, pulls once two thirds are in, lifts the fish
// at full power (onAccumulateRodPower) and reels in for the next throw. The rod's state
// lives on his FishingRod.
#pragma once

#include "game/fishing/FishingSpotKind.h"
#include "platform/animation/Animator.h"

class FishingRod;
class RodFishingSpotGroup;

class RodSpotKind : public FishingSpotKind {
public:
    static inline const int fishUpHash = Animator::StringToHash("FishUp");
    static inline const int fishPullHash = Animator::StringToHash("Pull");
    static inline const int fishRodThrowHash = Animator::StringToHash("FishRodThrow");

    // Height of the line's curve control point above the midpoint.
    static constexpr float rodControlHeight = 3.0f;
    // The bite comes at two thirds of the power a catch takes.
    static constexpr float biteShareNumerator = 2.0f;
    static constexpr float biteShareDenominator = 3.0f;
    // Normalised duration of the cross-fade into the pull.
    static constexpr float pullCrossFade = 0.2f;
    // A fish of no weight (broken content) would be landed every frame: it counts as this.
    static constexpr float weightlessSlowness = 1.0f;

    const char* Name() const override { return "Rod"; }
    bool Marks(const Corvel::Entity& spot) const override;
    void OnUpdate(FishingSpotSystem& system, float deltaTime) const override;
    void OnStartFishing(FishingSpotSystem& system, Corvel::Entity& entity,
                        CharacterComponent* fisherman, FishingSpotComponent* spot,
                        CharacterFishingSpot* place) const override;
    void OnFinishFishing(FishingSpotSystem& system, Corvel::Entity& entity,
                         CharacterComponent* fisherman, FishingSpotComponent* spot,
                         CharacterFishingSpot* place) const override;

    void IterateRodFishing(FishingSpotSystem& system, RodFishingSpotGroup& group,
                           float deltaTime) const;
    void UpdateRodFishingMovement(FishingSpotSystem& system, RodFishingSpotGroup& group,
                                  CharacterComponent* fisherman, float deltaTime) const;
    void UpdateRodThrowMovement(FishingSpotSystem& system, CharacterComponent* fisherman,
                                FishingRod* rod, float deltaTime) const;
    void UpdateRodWaitMovement(FishingSpotSystem& system, RodFishingSpotGroup& group,
                               CharacterComponent* fisherman, float deltaTime) const;
    void UpdateRodPullMovement(FishingSpotSystem& system, RodFishingSpotGroup& group,
                               CharacterComponent* fisherman, float deltaTime) const;
    void UpdateRodUpMovement(FishingSpotSystem& system, CharacterComponent* fisherman,
                             FishingRod* rod, float deltaTime) const;

    // The power at which the fish bites and the pull begins.
    static float BitePower(float collectPower) {
        return biteShareNumerator * collectPower / biteShareDenominator;
    }
    // Moves the hook along the rod's curve, a flight of `period` seconds; true once the
    // flight is over (its clock back at zero).
    static bool FlyHook(FishingRod& rod, float period, float deltaTime);
    // Sets the rod's throw curve from the fisherman's pose: the line lands rodDistance
    // ahead of him, measured from his position on the ground.
    static void SetRodThrowCurve(const FishingSpotSystem& system, CharacterComponent* fisherman,
                                 FishingRod* rod);
};
