// ObjectLockSystem: fishing spots bought with money. A locked spot shows its lock with the
// price; the lock glows while the player can afford it; a touch on an affordable lock
// pays once and plays the unlock (the lock shrinks away, then the spot's content grows in
// its place), after which the spot is open and announced so. The spot counts as paid
// for from the touch on (`isMoving`), so the record saved with the payment has it open.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/time/Routine.h"

class ObjectLockComponent;
class ObjectLockGroup;
class ResourcesData;

namespace Corvel {
class Entity;
}

class ObjectLockSystem : public Corvel::AGameSystem, public Corvel::IUpdateSystem {
public:
    // Seconds of each half of the unlock.
    static constexpr float lockEffectPeriod = 1.0f;
    // "_Additive" of a lock out of reach and of one the player can afford.
    static constexpr float defaultAdditive = 0.0f;
    static constexpr float effectAdditive = 0.6f;
    static constexpr glm::vec3 zeroScale{0.0f};
    // Shader property id of "_Additive".
    static int AdditiveParam();

    // The unlocks in progress.
    std::vector<Routine> unlockAnimations;
    // Reused for every lock renderer.
    MaterialPropertyBlock materialPropertyBlock;
    // The tuning asset with the easing curve; loaded at load unless already given.
    ResourcesData* resources = nullptr;

    void SetupEvents() override;
    void OnLoaded() override;
    void OnUpdate(float deltaTime) override;

    void SetupLockComponent(ObjectLockGroup& group);
    void OnFluctuateMoney();
    void SetupUnlockEffect(ObjectLockGroup& group);
    void OnOneTouchEntityBegin(Corvel::Entity* entity, glm::vec3 touchPos, const RaycastHit& hit);
    Routine UnlockIE(ObjectLockComponent* objectLockComponent);

private:
    float EaseInOut(float t) const;

    // The frame time the unlocks advance by; set before they are advanced.
    float frameTime = 0.0f;
    // Unlocks started while the list is walked wait here, so the list never grows under
    // a routine that is running.
    bool walking = false;
    std::vector<Routine> startedAnimations;
};
