// Physics: ray casts against the scene's colliders and the simple step that moves rigid
// bodies. Only colliders that are enabled, on active objects, and whose object's layer is
// in the mask take part in a cast; triggers are hit like any other collider.
//
// The step is deliberately small: gravity, forces, drag, velocity integration and rest
// on top of static colliders (those not moved by a dynamic body), judged by world bounds.
// It ends with the contact pass (PhysicsContacts), which tells ContactReceivers about
// collisions and trigger entries that began.
#pragma once

#include <limits>

#include <glm/glm.hpp>

#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/LayerMask.h"

class Scene;
class Rigidbody;

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int kAllLayers = -1;
    // Every layer but "Ignore Raycast" (2): what a cast without a mask looks at.
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);

    static inline glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    // The nearest hit within maxDistance; `out` is left empty on a miss.
    static bool Raycast(const Scene& scene, const Ray& ray, float maxDistance, LayerMask mask,
                        RaycastHit& out);
    // Against kDefaultRaycastLayers.
    static bool Raycast(const Scene& scene, const Ray& ray, RaycastHit& out,
                        float maxDistance = kInfinity);

    // The physics phase: one step of every rigid body on an active object, then the
    // contacts that began. A step of no time does neither.
    static void Step(Scene& scene, float dt);

private:
    static void StepBodies(Scene& scene, float dt);
};
