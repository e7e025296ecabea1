// Rigidbody: makes a scene object fall and tumble under the simple physics step. A
// kinematic body is moved only by code: forces and torques on it are ignored and its
// velocities stay zero, so a pooled body made dynamic again starts at rest.
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Behaviour {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;

    template <class V>
    void Fields(V& v) {
        v("mass", mass);
        v("drag", drag);
        v("angularDrag", angularDrag);
        v("useGravity", useGravity);
        v("isKinematic", isKinematic);
    }

    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};  // radians per second, world axes
    float maxAngularVelocity = 7.0f;  // radians per second

    // Forces and accelerations act over the next step; impulses and velocity changes at
    // once. The body's inertia is taken as its mass about every axis.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    // Used by the physics step.
    glm::vec3 TakeAcceleration();
    glm::vec3 TakeAngularAcceleration();
    float InverseMass() const { return mass > 0.0f ? 1.0f / mass : 0.0f; }
    void ClampAngularVelocity();

private:
    glm::vec3 pendingAcceleration{0.0f};
    glm::vec3 pendingAngularAcceleration{0.0f};
};
