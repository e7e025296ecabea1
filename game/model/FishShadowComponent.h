// FishShadowComponent: a fish shadow swimming in a stage's water toward a random target.
// Speeds are authored on the shadow's template; the stage and target are runtime.
#pragma once

#include <glm/glm.hpp>

#include "framework/IComponent.h"

class Animator;
class Stage;

class FishShadowComponent : public Corvel::IComponent {
public:
    float movementSpeed = 0.0f;
    float rotateSpeed = 0.0f;
    Animator* animator = nullptr;
    Stage* existStage = nullptr;
    glm::vec3 targetPosition{0.0f};

    template <class V>
    void Fields(V& v) {
        v("movementSpeed", movementSpeed);
        v("rotateSpeed", rotateSpeed);
        v("animator", animator);
        v("existStage", existStage);
        v("targetPosition", targetPosition);
    }
};
