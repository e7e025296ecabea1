// CapsuleCollider: a cylinder with half-sphere ends along one local axis (direction
// 0 = x, 1 = y, 2 = z). The height is the full length, caps included; a height below
// twice the radius makes a sphere.
#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("center", center);
        v("radius", radius);
        v("height", height);
        v("direction", direction);
    }

    // The world segment between the caps' centres and the world radius.
    void WorldSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const;
    Bounds WorldBounds() const override;
    // From the matrix's columns: WorldBounds() but for rounding (and for the skew that
    // lossy scale leaves out under a turned child of a non-uniformly scaled parent).
    Bounds WorldBoundsUnder(const glm::mat4& toWorld) const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) override;
};
