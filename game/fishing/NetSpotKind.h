// NetSpotKind: the net spots. A net lies out at the far end of its path with a haul in it;
// the fishermen at its spot pull it ashore in pulses (a second of pulling, half a second of
// rest). Ashore, while its stage is on screen, input closes, the fishermen step aside and
// cheer until the haul's fish are counted, walk back, input opens again and the net goes
// back out by itself with a new haul. Distances run along the path from its far end (0)
// to the shore end (totalDistance); the ropes are paid out by what is pulled in. The net's
// state lives on its NetFishingComponent; the count of hauls ashore and the reused draw on
// FishingSpotSystem.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "game/fishing/FishingSpotKind.h"
#include "platform/animation/Animator.h"
#include "platform/time/Routine.h"

class NetFishingComponent;
class NetFishingSpotGroup;
class Transform;

class NetSpotKind : public FishingSpotKind {
public:
    static inline const int runHash = Animator::StringToHash("Run");
    static inline const int netPullHash = Animator::StringToHash("NetPull");
    static inline const int victoryHash = Animator::StringToHash("Victory");
    static inline const int idleHash = Animator::StringToHash("Idle");

    // The shore end is kept this far short of the path's end.
    static constexpr float netDistanceOffset = 0.001f;
    // How far a hauling fisherman steps aside.
    static constexpr float characterMoveDistance = 1.0f;
    static constexpr float netPullingPeriod = 1.0f;
    static constexpr float netBreakingPeriod = 0.5f;
    // The ropes' length while a net lies out before its first pull.
    static constexpr float netSetupRopeLength = 26.0f;
    // Seconds of the hauling fishermen's turns and of their steps.
    static constexpr float netTurnPeriod = 0.2f;
    static constexpr float netStepPeriod = 0.6f;
    // Normalised duration of the hauling fishermen's cross-fades.
    static constexpr float haulCrossFade = 0.1f;
    // Closer to the landing point along x than this, a fisherman has no side to step to.
    static constexpr float stepSideEpsilon = 0.00001f;
    // The first haul ever made at a net with a positive weight is pulled at the speed
    // divided by firstHaulSpeedDivisor; the test weighs the net by haulWeightShare.
    static constexpr float haulWeightShare = 0.5f;
    static constexpr float firstHaulSpeedDivisor = 0.25f;

    const char* Name() const override { return "Net"; }
    bool Marks(const Corvel::Entity& spot) const override;
    void OnLoaded(FishingSpotSystem& system) const override;
    void OnUpdate(FishingSpotSystem& system, float deltaTime) const override;
    // The first fisherman at a net not yet drawn draws its first haul.
    void OnStartFishing(FishingSpotSystem& system, Corvel::Entity& entity,
                        CharacterComponent* fisherman, FishingSpotComponent* spot,
                        CharacterFishingSpot* place) const override;

    void SetupNetFishingSpot(NetFishingSpotGroup& group) const;
    void SetupGetNetFishingData(FishingSpotSystem& system, FishingSpotComponent* spot,
                                NetFishingComponent* net) const;
    void IterateNetFishing(FishingSpotSystem& system, NetFishingSpotGroup& group,
                           float deltaTime) const;
    void UpdateNetMovement(FishingSpotSystem& system, NetFishingSpotGroup& group,
                           float deltaTime) const;
    void UpdateNetPullMovement(FishingSpotSystem& system, NetFishingSpotGroup& group,
                               float deltaTime) const;
    void UpdateNetBreakMovement(NetFishingSpotGroup& group, float deltaTime) const;
    void UpdateNetGetEffectMovement(FishingSpotSystem& system, NetFishingSpotGroup& group) const;
    void UpdateReturnNetMovement(FishingSpotSystem& system, NetFishingSpotGroup& group,
                                 float deltaTime) const;

    // One fisherman's part in a haul ashore: step aside, cheer until the fish are counted,
    // walk back to his place. The routines advance by the system's frame time.
    static Routine NetFishingCharacterIE(const FishingSpotSystem& system,
                                         CharacterComponent* fisherman, CharacterFishingSpot* place,
                                         NetFishingSpotGroup* group);
    static Routine NetTurnIE(const FishingSpotSystem& system, CharacterComponent* fisherman,
                             CharacterFishingSpot* place, Transform* body, glm::quat target);
    static Routine NetStepIE(const FishingSpotSystem& system, CharacterComponent* fisherman,
                             CharacterFishingSpot* place, Transform* body, glm::vec3 goal);

    // Per second of pulling: the sum over the fishermen standing at the spot (not being
    // dragged) of (1 + additionalSpeed) × base speed × powerToSpeed; four times that for
    // the first haul ever made at a net with a positive weight.
    static float NetPullSpeed(const FishingSpotSystem& system, const FishingSpotComponent& spot,
                              const NetFishingComponent& net);

private:
    // Both ropes of the net to length L, and the net at distance d along its path.
    static void SetRopeLength(NetFishingComponent& net, float length);
    static void PlaceNet(NetFishingComponent& net, float distance);
    // The haul's end: input given back once no net has a haul ashore.
    static void FinishNetHaul(FishingSpotSystem& system, NetFishingComponent& net);
};
