// GetFishEffectSystem: turns a catch into a fish the player sees. A rod's or a big rod's
// fish flies to the spot's landing point, tumbles there a moment and then counts: the
// system raises onCaughtFish (which pays and counts it) and retires the fish to the pool.
// A net's haul lies in the net while it is pulled and, ashore, flies out one fish after
// another onto the shore around the landing point, each counted like any catch; when the
// last fish of a net's haul has counted the net hears onFinishedNetFishRemoveEffect. Every
// catch makes the same flight (FlyLandWaitIE). Flights are routines held in lists and
// advanced by OnUpdate, last to first.
#pragma once

#include <vector>

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"
#include "game/fishing/NetFishRemoveQueue.h"
#include "platform/animation/Animator.h"
#include "platform/time/Routine.h"

class BigRodFishingComponent;
class CharacterComponent;
class FishData;
class FishingSpotComponent;
class GetFishEffectComponent;
class NetFishingComponent;

class GetFishEffectSystem : public Corvel::AGameSystem, public Corvel::IUpdateSystem {
public:
    // Seconds of a fish's flight; also the seconds a rod fish lies before it counts.
    static constexpr float effectPeriod = 1.0f;
    // Height of a rod fish's curve control point above the midpoint.
    static constexpr float effectHeight = 3.0f;
    static constexpr float interval = 0.05f;
    static constexpr float waitPeriod = 3.0f;
    static constexpr float netThrowDistance = 1.0f;
    static constexpr float getFishSpeed = 6.0f;
    // Seconds a haul put into a net falls and rolls under physics before it lies still in
    // the net (every resting body would otherwise cost the physics step each frame).
    static constexpr float netSettlePeriod = 1.0f;
    // Height of a haul fish's curve control point above the midpoint, and how high above the
    // shore around the landing point it comes down.
    static constexpr float netEffectHeight = 2.0f;
    static constexpr float netLandingHeight = 1.0f;
    // Degrees of a full turn: the range of a landing fish's tumble and of a haul's scatter.
    static constexpr float fullTurn = 360.0f;
    // A big-rod flight shorter than this across the ground keeps no heading.
    static constexpr float minHeadingSquared = 1e-8f;
    static inline const int fishSpeedHash = Animator::StringToHash("fishSpeed");

    // Flights of rod and big-rod catches in progress.
    std::vector<Routine> rodFishAnimations;
    // The hauls in flight, one queue per net that has had one.
    std::vector<NetFishRemoveQueue> netFishRemoveQueues;

    void SetupEvents() override;
    void OnLoaded() override;
    void OnUpdate(float deltaTime) override;

    void OnAccumulateRodPower(CharacterComponent* fisherman, FishingSpotComponent* spot);
    void OnAccumulateBigRodPower(FishingSpotComponent* spot, BigRodFishingComponent* bigRod);

    // A drawn haul goes into the net; a net ashore flies its haul out.
    void OnFinishedSettingNetFishingData(NetFishingComponent* net,
                                         const std::vector<FishData*>& fishDatas);
    void OnFinishedNetPullMovement(FishingSpotComponent* spot, NetFishingComponent* net);

    void UpdateGerRodFishMovementIE();
    void UpdateNetFishRemoveQueue();
    // Hauls that have settled in their nets stop taking part in the physics step.
    void UpdateNetFishSettling();
    Routine GetRodFishMovementIE(GetFishEffectComponent* fish, FishingSpotComponent* spot);
    Routine GetNetFishMovementIE(GetFishEffectComponent* fish, FishingSpotComponent* spot,
                                 float delay);

private:
    // The frame time the routines advance by, set by OnUpdate before it advances them.
    float frameTime = 0.0f;

    // A fish of the data's template, paid its money; null without data, template or
    // GetFishEffectComponent.
    GetFishEffectComponent* SpawnFish(const FishData* fishData);
    // The same, flying (collider off, body kinematic).
    GetFishEffectComponent* SpawnFlyingFish(const FishData* fishData);
    // Every catch's flight: after `delay` seconds the fish flies its curve for effectPeriod,
    // lands, lies `lie` seconds and counts (onCaughtFish), then goes back to the pool.
    Routine FlyLandWaitIE(GetFishEffectComponent* fish, FishingSpotComponent* spot, float delay,
                          float lie);
    // The net's queue, or a free one taken for it.
    NetFishRemoveQueue& QueueFor(NetFishingComponent* net);
    // Landed: it falls and rolls under physics, with a random tumble.
    static void Land(GetFishEffectComponent& fish);
};
