// TopdownCharacterMovementSystem: one bounded turn, one fan of line tests, one step.
#include "framework/services/TopdownCharacterMovementSystem.h"

#include <algorithm>
#include <cmath>

#include "framework/EntityManager.h"
#include "framework/services/TopDownCharacterGroup.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Corvel {

// Each update visits the group's entities and shifts each one by its input times speed times frame
// time. Move turns the visual first, then casts the ready-made fan from the entity's position, and
// writes the new position only when no ray hits. RotateTowards does the bounded turn and keeps no
// state.
void TopdownCharacterMovementSystem::OnUpdate(float deltaTime) {
    entityManager->Foreach<TopDownCharacterGroup>(
        [this](TopDownCharacterGroup& group, float dt) { Move(group, dt); }, deltaTime);
}

glm::vec3 TopdownCharacterMovementSystem::RotateTowards(glm::vec3 current, glm::vec3 target,
                                                        float maxRadians) {
    const float length = glm::length(current);
    const float targetLength = glm::length(target);
    if (length <= 0.0f || targetLength <= 0.0f) return current;
    const glm::vec3 from = current / length;
    const glm::vec3 to = target / targetLength;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    if (angle <= maxRadians) return to * length;
    if (!(maxRadians > 0.0f)) return current;  // a negative rate must not turn it away
    glm::vec3 axis = glm::cross(from, to);
    if (glm::length(axis) < 1e-6f) {
        // Facing straight away: turn about up when the vectors lie flat, else about any
        // axis square to them.
        axis = glm::cross(from, glm::vec3(0.0f, 1.0f, 0.0f));
        if (glm::length(axis) < 1e-6f) axis = glm::cross(from, glm::vec3(1.0f, 0.0f, 0.0f));
        // Leaves the part of the helper vector square to `from`: for (0, 0, 1) the first cross
        // gives (-1, 0, 0) and this one (0, 1, 0), which is up.
        axis = glm::cross(axis, from);
    }
    const glm::quat turn = glm::angleAxis(maxRadians, glm::normalize(axis));
    return glm::normalize(turn * from) * length;
}

void TopdownCharacterMovementSystem::Move(TopDownCharacterGroup& group, float deltaTime) {
    TopDownCharacterMovementComponent* movement = group.characterMovement;
    Transform* transform = group.transform;
    if (!movement || !transform) return;
    const glm::vec3 input = movement->movementInput;
    if (glm::length(input) <= MinimumInput) return;
    // The input is not normalised, so its length scales the pace: speed 4 over 0.02 s gives a step
    // of 0.08, and an input of length 0.5 moves 0.04.
    const float step = movement->speed * deltaTime;
    // Leaves before the turn and the line tests, so this walk does not change the visual's facing.
    if (movement->moveThroughWall) {
        transform->SetPosition(transform->Position() + input * step);
        return;
    }

    if (Transform* visual = movement->graphicRoot) {
        const glm::vec3 forward =
            RotateTowards(visual->Forward(), input, movement->rotationSpeed * deltaTime);
        visual->SetRotation(Quaternion::LookRotation(forward));
    }

    const glm::vec3 position = transform->Position();
    const Scene* scene = transform->sceneObject() ? transform->sceneObject()->scene() : nullptr;
    if (scene) {
        // The extra range is scaled by the input too: a step of 0.08 with castExtraRange 1 tests
        // 1.08 ahead at input length 1, and 0.54 at length 0.5. Rotating keeps the length, so one
        // value serves the whole fan.
        const glm::vec3 reach = input * (step + movement->castExtraRange);
        const float length = glm::length(reach);
        for (const glm::quat& rotation : movement->castRotations) {
            const Ray ray(position, rotation * reach);
            // One hit refuses the whole step; there is no sliding along the wall.
            if (Physics::Raycast(*scene, ray, length, movement->avoidLayerMask, hit)) return;
        }
    }
    transform->SetPosition(position + input * step);
}

}  // namespace Corvel
