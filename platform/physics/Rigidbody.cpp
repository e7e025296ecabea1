// Rigidbody: force bookkeeping; integration happens in Physics::Step.
#include "platform/physics/Rigidbody.h"

#include <cmath>

// The mode decides whether the change waits in the pending sum or lands in velocity now, and
// whether mass divides it. With mass 2, a push of 10 queues 5 as Force and adds 5 to velocity as
// Impulse; the other two modes use 10 as given. A mass of zero or less makes the Force and Impulse
// modes do nothing.
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration += force * InverseMass();
            break;
        case ForceMode::Acceleration:
            pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            velocity += force * InverseMass();
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pendingAngularAcceleration += torque * InverseMass();
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            angularVelocity += torque * InverseMass();
            break;
        case ForceMode::VelocityChange:
            angularVelocity += torque;
            break;
    }
    // Limits angularVelocity only; the pending sum stays unclamped.
    ClampAngularVelocity();
}

// Reading empties the sum, so a queued force is handed out once.
glm::vec3 Rigidbody::TakeAcceleration() {
    glm::vec3 a = pendingAcceleration;
    pendingAcceleration = glm::vec3(0.0f);
    return a;
}

glm::vec3 Rigidbody::TakeAngularAcceleration() {
    glm::vec3 a = pendingAngularAcceleration;
    pendingAngularAcceleration = glm::vec3(0.0f);
    return a;
}

void Rigidbody::ClampAngularVelocity() {
    float w = glm::length(angularVelocity);
    // Scaling keeps the axis: speed 14 under a limit of 7 is halved.
    if (w > maxAngularVelocity && w > 0.0f) angularVelocity *= maxAngularVelocity / w;
}
