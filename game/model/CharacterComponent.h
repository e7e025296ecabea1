// CharacterComponent: one per fisherman entity. The authored part says what he looks like,
// his level on the merge ladder and his speed bonus; the runtime part is his state, his
// gathered catch power, the spot he stands at and the pose to return to after a drag.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "framework/IComponent.h"
#include "game/model/CharacterState.h"

class Animator;
class FishingRod;
class FishingSpotComponent;
class MergeableType;
class Renderer;
class SceneObject;

class CharacterComponent : public Corvel::IComponent {
public:
    Renderer* renderer = nullptr;
    SceneObject* graphic = nullptr;
    MergeableType* characterType = nullptr;
    Animator* animator = nullptr;
    FishingRod* fishingRod = nullptr;
    float additionalSpeed = 0.0f;
    SceneObject* boostEffect = nullptr;
    float powerCount = 0.0f;
    CharacterState currentState = CharacterState::Free;
    FishingSpotComponent* currentFishingSpot = nullptr;
    glm::vec3 initPos{0.0f};
    glm::quat initRot{1.0f, 0.0f, 0.0f, 0.0f};
    bool isInitial = false;

    template <class V>
    void Fields(V& v) {
        v("renderer", renderer);
        v("graphic", graphic);
        v("characterType", characterType);
        v("animator", animator);
        v("fishingRod", fishingRod);
        v("additionalSpeed", additionalSpeed);
        v("boostEffect", boostEffect);
        v("powerCount", powerCount);
        v("currentState", currentState);
        v("currentFishingSpot", currentFishingSpot);
        v("initPos", initPos);
        v("initRot", initRot);
        v("isInitial", isInitial);
    }
};
