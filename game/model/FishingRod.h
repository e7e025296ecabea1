// FishingRod: the rod a fisherman carries. The hook and splash are authored; the rest is
// the rod cycle's state: the current flight of the line, the power gained per second,
// the fish on the line and the phase.
#pragma once

#include <glm/glm.hpp>

#include "game/model/FishingRodState.h"
#include "platform/scene/Behaviour.h"

class FishData;
class SceneObject;
class Transform;

class FishingRod : public Behaviour {
public:
    Transform* rodTransform = nullptr;
    SceneObject* waterEffect = nullptr;
    glm::vec3 startPos{0.0f};
    glm::vec3 controlPos{0.0f};
    glm::vec3 targetPos{0.0f};
    float movementTimeCount = 0.0f;
    float currentSpeed = 0.0f;
    FishData* currentFishData = nullptr;
    FishingRodState currentState = FishingRodState::Idle;

    template <class V>
    void Fields(V& v) {
        v("rodTransform", rodTransform);
        v("waterEffect", waterEffect);
        v("startPos", startPos);
        v("controlPos", controlPos);
        v("targetPos", targetPos);
        v("movementTimeCount", movementTimeCount);
        v("currentSpeed", currentSpeed);
        v("currentFishData", currentFishData);
        v("currentState", currentState);
    }
};
