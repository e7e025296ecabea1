// BigRodFishingComponent: a big-rod spot beside its FishingSpotComponent. The rod's state
// follows the fishermen who come and go; the authored tuning waits for a big-rod cycle.
#pragma once

#include <glm/glm.hpp>

#include "framework/IComponent.h"
#include "game/model/FishingRodState.h"

class Animator;
class FishData;
class SceneObject;
class Transform;

class BigRodFishingComponent : public Corvel::IComponent {
public:
    Transform* rodTransform = nullptr;
    SceneObject* waterEffect = nullptr;
    float waitPeriod = 20.0f;
    float pullPeriod = 10.0f;
    Animator* bigRodAnimator = nullptr;
    FishingRodState currentRodState = FishingRodState::Idle;
    glm::vec3 startPos{0.0f};
    glm::vec3 controlPos{0.0f};
    glm::vec3 endPos{0.0f};
    FishData* currentFishData = nullptr;
    float movementTimeCount = 0.0f;
    float currentSpeed = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("rodTransform", rodTransform);
        v("waterEffect", waterEffect);
        v("waitPeriod", waitPeriod);
        v("pullPeriod", pullPeriod);
        v("bigRodAnimator", bigRodAnimator);
        v("currentRodState", currentRodState);
        v("startPos", startPos);
        v("controlPos", controlPos);
        v("endPos", endPos);
        v("currentFishData", currentFishData);
        v("movementTimeCount", movementTimeCount);
        v("currentSpeed", currentSpeed);
    }
};
