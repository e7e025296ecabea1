// Collider: the base of the physics shapes. A collider takes part in ray casts and in
// the rigid bodies' resting test while it is enabled and its scene object is active;
// its layer is its scene object's layer.
#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Behaviour.h"

class Rigidbody;

class Collider : public Behaviour {
public:
    bool isTrigger = false;

    template <class V>
    void Fields(V& v) {
        v("isTrigger", isTrigger);
    }

    // World axis-aligned bounds of the shape.
    virtual Bounds WorldBounds() const = 0;
    // The same from the object's local-to-world matrix, for callers that have it at hand
    // (the physics step shares the parents' matrices among its colliders). Shapes that
    // do not use it answer WorldBounds().
    virtual Bounds WorldBoundsUnder(const glm::mat4& toWorld) const;
    // The nearest point where the ray enters the shape within maxDistance. A ray that
    // starts inside the shape does not hit it. Ignores `enabled`; Physics checks that.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) = 0;

    // The body that moves this collider: the first Rigidbody on its object or a parent.
    Rigidbody* AttachedRigidbody() const;
    // Enabled and on an active object.
    bool IsLive() const;
};
