// Collision: what a contact receiver is told about a collision that has just begun: the
// other side's collider and body (null for a static collider) and where the two meet.
// A plain record handed out by reference for the length of the call.
#pragma once

#include <glm/glm.hpp>

class Collider;
class Rigidbody;
class SceneObject;

struct Collision {
    Collider* collider = nullptr;    // the other side's
    Rigidbody* rigidbody = nullptr;  // the other side's body, or null
    glm::vec3 point{0.0f};           // the middle of the overlap of the two shapes' bounds

    SceneObject* sceneObject() const;
};
