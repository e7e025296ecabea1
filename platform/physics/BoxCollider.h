// BoxCollider: a box given in the object's local space (centre, full size); it turns and
// scales with the transform, so ray casts are exact for rotated boxes.
#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("center", center);
        v("size", size);
    }

    Bounds WorldBounds() const override;
    Bounds WorldBoundsUnder(const glm::mat4& toWorld) const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) override;

private:
    bool MissesBoundingSphere(const Ray& ray, float maxDistance, const glm::mat4& toWorld) const;
};
