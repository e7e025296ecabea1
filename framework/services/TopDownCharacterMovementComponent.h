// TopDownCharacterMovementComponent: an entity walked on the ground plane from a movement
// input, its visual turned toward the way it goes, stopped by obstacles on the avoid
// layers. castRotations is runtime: the fan of obstacle rays, built when the entity
// joins TopDownCharacterGroup.
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "framework/IComponent.h"
#include "platform/scene/LayerMask.h"

class Transform;

namespace Corvel {

class TopDownCharacterMovementComponent : public IComponent {
public:
    Transform* graphicRoot = nullptr;
    float speed = 0.0f;
    float rotationSpeed = 6.28f;  // radians per second
    glm::vec3 movementInput{0.0f};
    bool moveThroughWall = false;
    float distanceFromAvoidanceLayer = 1.0f;
    LayerMask avoidLayerMask;
    float castExtraRange = 1.0f;
    int castRayNumbers = 1;
    float castAngle = 10.0f;  // degrees between neighbouring rays
    std::vector<glm::quat> castRotations;

    template <class V>
    void Fields(V& v) {
        v("graphicRoot", graphicRoot);
        v("speed", speed);
        v("rotationSpeed", rotationSpeed);
        v("movementInput", movementInput);
        v("moveThroughWall", moveThroughWall);
        v("distanceFromAvoidanceLayer", distanceFromAvoidanceLayer);
        v("avoidLayerMask", avoidLayerMask);
        v("castExtraRange", castExtraRange);
        v("castRayNumbers", castRayNumbers);
        v("castAngle", castAngle);
        v("castRotations", castRotations);
    }
};

}  // namespace Corvel
