// GameRuleSystem: the game's rules about touches, money and stages. This file holds the
// whole class; its methods are spread by concern:
//   GameRuleSystem.cpp       subscriptions, load step and the per-frame order
//   GameRuleSystemTouch.cpp  touches of the world: the tap boost, the ray casts that turn a
//                            screen position into an entity, the tap ripple
// The money and stage halves join as their own files.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/LayerMask.h"

class ResourcesData;
class TapEffectGroup;

namespace Corvel {
class Entity;
}

class GameRuleSystem : public Corvel::AGameSystem, public Corvel::IUpdateSystem {
public:
    // The tap ripple floats this far in front of the camera.
    static constexpr float TapEffectDepth = 5.0f;

    // Money earned in each of the last ten one-second intervals, oldest first.
    std::vector<float> getMoneyAmountOnSecond;
    // Reused for every tap ripple's renderer.
    MaterialPropertyBlock materialPropertyBlock;
    // Shader property id of "_AnimateTime".
    static int AnimationTimeParam();

    void SetupEvents() override;
    void OnLoaded() override;
    void OnUpdate(float deltaTime) override;

    // Touch half.
    void OnOneTouchBegin(glm::vec3 touchPos);
    void OnOneTouchMoved(glm::vec3 touchPos);
    void OnOneTouchEnded(glm::vec3 touchPos);
    void StartBoost(glm::vec3 touchPos);
    void SpawnTapEffect(glm::vec3 position);

    // Money half.
    void OnUnlockObjectByMoney(int money);

    // Per frame.
    void UpdateBaseSpeed(float deltaTime);
    void IterateTapEffect(float deltaTime);

    // The income rate the HUD shows: the last ten seconds' earnings over ten.
    float MoneyPerSecond() const;

private:
    // The tuning asset, found once at load; its easing curve drives the ripples.
    ResourcesData* resources = nullptr;

    // The owner of the EntityComponent on the collider the camera ray through the screen
    // position meets first, within maxCastDistance, on the given layers; null when the ray
    // meets nothing or a collider without an entity. `hit` is empty on a miss.
    Corvel::Entity* CastForEntity(glm::vec3 touchPos, LayerMask mask, RaycastHit& hit) const;
    void AnimateTapEffect(TapEffectGroup& group, float deltaTime);
};
