// SphereCollider: a sphere at a local centre; its radius scales with the largest axis of
// the object's world scale.
#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("center", center);
        v("radius", radius);
    }

    glm::vec3 WorldCenter() const;
    float WorldRadius() const;
    Bounds WorldBounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) override;

    // Distance along the ray to where it enters the sphere; false when it misses, starts
    // inside or the sphere lies behind it. The capsule's caps use it too.
    static bool EnterSphere(const Ray& ray, glm::vec3 center, float radius, float& distance);
};
