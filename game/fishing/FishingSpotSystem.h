// FishingSpotSystem: makes fishermen fish. It hears a fisherman take or leave a place at a
// spot and, each frame, runs the rod cycle of every fisherman at a rod spot and the cycle
// of every big rod with at least one fisherman. Its methods are spread by concern:
//   FishingSpotSystem.cpp        subscriptions, arrival and leave, fish choice, the frame
//   FishingSpotSystemRod.cpp     one fisherman's rod: throw, wait, pull, lift
//   FishingSpotSystemBigRod.cpp  the big rod its fishermen work together
// The net cycle joins as its own file; OnStartFishing and OnUpdate mark where it plugs in.
#pragma once

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"
#include "platform/animation/Animator.h"

class BigRodFishingComponent;
class BigRodFishingSpotGroup;
class CharacterComponent;
class FishingRod;
class FishingSpotComponent;
class ResourcesData;
class RodFishingSpotGroup;
struct CharacterFishingSpot;

class FishingSpotSystem : public Corvel::AGameSystem, public Corvel::IUpdateSystem {
public:
    // Animator names, hashed once.
    static inline const int runHash = Animator::StringToHash("Run");
    static inline const int mirrorHash = Animator::StringToHash("Mirror");
    static inline const int fishUpHash = Animator::StringToHash("FishUp");
    static inline const int fishPullHash = Animator::StringToHash("Pull");
    static inline const int netPullHash = Animator::StringToHash("NetPull");
    static inline const int fishRodThrowHash = Animator::StringToHash("FishRodThrow");
    static inline const int victoryHash = Animator::StringToHash("Victory");
    // The big rod's own states.
    static inline const int bigRodThrowHash = Animator::StringToHash("Throw");
    static inline const int bigRodPullHash = Animator::StringToHash("Pull");

    static constexpr float rodControlHeight = 3.0f;
    static constexpr float netDistanceOffset = 0.001f;
    static constexpr float characterMoveDistance = 1.0f;
    static constexpr float netPullingPeriod = 1.0f;
    static constexpr float netBreakingPeriod = 0.5f;
    // The rod-level step used when no tuning asset is loaded.
    static constexpr float defaultRodEnhanceSpeedStep = 0.1f;

    void SetupEvents() override;
    void OnLoaded() override;
    void OnUpdate(float deltaTime) override;

    void OnStartFishing(CharacterComponent* fisherman, FishingSpotComponent* spot,
                        CharacterFishingSpot* place);
    void OnFinishFishing(CharacterComponent* fisherman, FishingSpotComponent* spot,
                         CharacterFishingSpot* place);

    // The fish on the line of the fisherman's rod, or of the big rod.
    void SetupGetRodFishingData(FishingSpotComponent* spot, CharacterComponent* fisherman);
    void SetupGetBigRodFishingData(FishingSpotComponent* spot, BigRodFishingComponent* bigRod);

    // Rods.
    void IterateRodFishing(RodFishingSpotGroup& group, float deltaTime);
    void UpdateRodFishingMovement(RodFishingSpotGroup& group, CharacterComponent* fisherman,
                                  float deltaTime);
    void UpdateRodThrowMovement(CharacterComponent* fisherman, FishingRod* rod, float deltaTime);
    void UpdateRodWaitMovement(RodFishingSpotGroup& group, CharacterComponent* fisherman,
                               float deltaTime);
    void UpdateRodPullMovement(RodFishingSpotGroup& group, CharacterComponent* fisherman,
                               float deltaTime);
    void UpdateRodUpMovement(CharacterComponent* fisherman, FishingRod* rod, float deltaTime);

    // Big rods: the spot's fishermen drive one cycle together.
    void IterateBigRodFishing(BigRodFishingSpotGroup& group, float deltaTime);
    // Per second of cycle time: the sum over the fishermen standing at the spot (not being
    // dragged) of (1 + additionalSpeed) × base speed, times the rod-level factor.
    float BigRodSpeed(const FishingSpotComponent& spot) const;

    // 1 + step × rodLevel: how much faster every rod and big rod gathers power.
    float RodEnhanceFactor() const;

private:
    // The tuning asset, found once at load; null in a game without one (defaults apply).
    const ResourcesData* resources = nullptr;

    float RodThrowPeriod() const;
    float RodUpPeriod() const;
    float WeightToDownSpeed() const;
    // Sets the rod's throw curve from the fisherman's pose.
    void SetRodThrowCurve(CharacterComponent* fisherman, FishingRod* rod);
};
