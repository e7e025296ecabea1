// GetFishEffectSystem: turns a catch into a fish the player sees. A rod's or a big rod's
// fish flies to the spot's landing point, tumbles there a moment and then counts: the
// system raises onCaughtFish (which pays and counts it) and retires the fish to the pool.
// Flights are routines held in a list and advanced by OnUpdate, last to first.
// The net's haul queue joins here with the net cycle.
#pragma once

#include <vector>

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"
#include "platform/animation/Animator.h"
#include "platform/time/Routine.h"

class BigRodFishingComponent;
class CharacterComponent;
class FishData;
class FishingSpotComponent;
class GetFishEffectComponent;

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
    static inline const int fishSpeedHash = Animator::StringToHash("fishSpeed");

    // Flights of rod and big-rod catches in progress.
    std::vector<Routine> rodFishAnimations;

    void SetupEvents() override;
    void OnLoaded() override;
    void OnUpdate(float deltaTime) override;

    void OnAccumulateRodPower(CharacterComponent* fisherman, FishingSpotComponent* spot);
    void OnAccumulateBigRodPower(FishingSpotComponent* spot, BigRodFishingComponent* bigRod);

    void UpdateGerRodFishMovementIE();
    Routine GetRodFishMovementIE(GetFishEffectComponent* fish, FishingSpotComponent* spot);

private:
    // The frame time the routines advance by, set by OnUpdate before it advances them.
    float frameTime = 0.0f;

    // A fish of the data's template, paid its money, flying (collider off, body kinematic);
    // null without data, template or GetFishEffectComponent.
    GetFishEffectComponent* SpawnFlyingFish(const FishData* fishData);
};
