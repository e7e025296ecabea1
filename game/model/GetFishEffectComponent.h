// GetFishEffectComponent: a caught fish flying from the water to its spot along a
// quadratic Bézier curve. The kind and physics handles are authored on the fish template;
// the money and the curve are set when it is spawned.
#pragma once

#include <glm/glm.hpp>

#include "framework/IComponent.h"
#include "game/model/FishType.h"

class Animator;
class Collider;
class Rigidbody;

class GetFishEffectComponent : public Corvel::IComponent {
public:
    FishType fishType = FishType::type1;
    Rigidbody* ridigbody = nullptr;
    Collider* collider = nullptr;
    Animator* animator = nullptr;
    int moneyAmount = 0;
    glm::vec3 startPos{0.0f};
    glm::vec3 controlPos{0.0f};
    glm::vec3 targetPos{0.0f};

    template <class V>
    void Fields(V& v) {
        v("fishType", fishType);
        v("ridigbody", ridigbody);
        v("collider", collider);
        v("animator", animator);
        v("moneyAmount", moneyAmount);
        v("startPos", startPos);
        v("controlPos", controlPos);
        v("targetPos", targetPos);
    }
};
