// FishingSpotSystem: makes fishermen fish. It hears a fisherman take or leave a place at a
// spot and, each frame, runs the rod cycle of every fisherman at a rod spot, the cycle
// of every big rod with at least one fisherman and the haul of every net. Its methods are
// spread by concern:
//   FishingSpotSystem.cpp        subscriptions, arrival and leave, fish choice, the frame
//   FishingSpotSystemRod.cpp     one fisherman's rod: throw, wait, pull, lift
//   FishingSpotSystemBigRod.cpp  the big rod its fishermen work together
//   FishingSpotSystemNet.cpp     the net: pulses of pulling, the haul ashore, the return
#pragma once

#include <vector>

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"
#include "platform/animation/Animator.h"
#include "platform/time/Routine.h"

class BigRodFishingComponent;
class BigRodFishingSpotGroup;
class CharacterComponent;
class FishData;
class FishingRod;
class FishingSpotComponent;
class NetFishingComponent;
class NetFishingSpotGroup;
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
    static inline const int idleHash = Animator::StringToHash("Idle");
    // The big rod's own states.
    static inline const int bigRodThrowHash = Animator::StringToHash("Throw");
    static inline const int bigRodPullHash = Animator::StringToHash("Pull");

    static constexpr float rodControlHeight = 3.0f;
    static constexpr float netDistanceOffset = 0.001f;
    static constexpr float characterMoveDistance = 1.0f;
    static constexpr float netPullingPeriod = 1.0f;
    static constexpr float netBreakingPeriod = 0.5f;
    // The ropes' length while a net lies out before its first pull.
    static constexpr float netSetupRopeLength = 26.0f;
    // Seconds of the hauling fishermen's turns and of their steps.
    static constexpr float netTurnPeriod = 0.2f;
    static constexpr float netStepPeriod = 0.6f;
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

    // Nets: set-up at load, the draw of a haul, and the cycle of pull, rest, haul ashore
    // and return.
    void SetupNetFishingSpot(NetFishingSpotGroup& group);
    void SetupGetNetFishingData(FishingSpotComponent* spot, NetFishingComponent* net);
    void IterateNetFishing(NetFishingSpotGroup& group, float deltaTime);
    void UpdateNetMovement(NetFishingSpotGroup& group, float deltaTime);
    void UpdateNetPullMovement(NetFishingSpotGroup& group, float deltaTime);
    void UpdateNetBreakMovement(NetFishingSpotGroup& group, float deltaTime);
    void UpdateNetGetEffectMovement(NetFishingSpotGroup& group, float deltaTime);
    void UpdateReturnNetMovement(NetFishingSpotGroup& group, float deltaTime);
    // One fisherman's part in a haul ashore: step aside, cheer until the fish are counted,
    // walk back to his place.
    Routine NetFishingCharacterIE(CharacterComponent* fisherman, CharacterFishingSpot* place,
                                  NetFishingSpotGroup* group);
    Routine NetTurnIE(CharacterComponent* fisherman, CharacterFishingSpot* place, Transform* body,
                      glm::quat target);
    Routine NetStepIE(CharacterComponent* fisherman, CharacterFishingSpot* place, Transform* body,
                      glm::vec3 goal);
    void OnFinishedNetFishRemoveEffect(NetFishingComponent* net);
    // Per second of pulling: the sum over the fishermen standing at the spot (not being
    // dragged) of (1 + additionalSpeed) × base speed × powerToSpeed; four times that for
    // the first haul ever made at a net with a positive weight.
    float NetPullSpeed(const FishingSpotComponent& spot, const NetFishingComponent& net) const;
    // How many nets have a haul ashore now; input is closed while any has.
    int NetsHauling() const { return netsHauling; }

    // 1 + step × rodLevel: how much faster every rod and big rod gathers power.
    float RodEnhanceFactor() const;

    // The tuning asset, found at load when none is given; null in a game without one
    // (defaults apply).
    const ResourcesData* resources = nullptr;

private:
    // The frame time the hauling routines advance by, set before they are advanced.
    float frameTime = 0.0f;
    int netsHauling = 0;
    // The draw of a haul, reused so that a draw allocates nothing.
    std::vector<FishData*> netHaul;

    float RodThrowPeriod() const;
    float RodUpPeriod() const;
    float WeightToDownSpeed() const;
    // Sets the rod's throw curve from the fisherman's pose.
    void SetRodThrowCurve(CharacterComponent* fisherman, FishingRod* rod);
    float PowerToSpeed() const;
    float NetReturnSpeed() const;
    float MaxRopeDistance() const;
    // Both ropes of the net to length L, and the net at distance d along its path.
    static void SetRopeLength(NetFishingComponent& net, float length);
    static void PlaceNet(NetFishingComponent& net, float distance);
    // The haul's end: input given back once no net has a haul ashore.
    void FinishNetHaul(NetFishingComponent& net);
};
