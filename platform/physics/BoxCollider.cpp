// BoxCollider: the ray is taken into the box's local space, where the box is axis
// aligned, and clipped against the three slabs. The ray parameter is the same in both
// spaces because the local direction is not renormalised.
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/Transform.h"

Bounds BoxCollider::WorldBounds() const {
    const Transform* t = transform();
    if (!t) return Bounds(center, size);
    return WorldBoundsUnder(t->LocalToWorldMatrix());
}

Bounds BoxCollider::WorldBoundsUnder(const glm::mat4& toWorld) const {
    glm::vec3 half = size * 0.5f;
    return Bounds::Transformed(toWorld, center - half, center + half);
}

// A sphere round the box that the matrix cannot make too small: the box's half diagonal
// grown by the matrix's Frobenius norm, which bounds how far it stretches any vector.
// Most casts pass far from most boxes; this spares them the inverse.
bool BoxCollider::MissesBoundingSphere(const Ray& ray, float maxDistance,
                                       const glm::mat4& toWorld) const {
    const glm::mat3 m(toWorld);
    const float stretch2 = glm::dot(m[0], m[0]) + glm::dot(m[1], m[1]) + glm::dot(m[2], m[2]);
    const float half2 = glm::dot(size * 0.5f, size * 0.5f);
    const float radius2 = stretch2 * half2;
    if (!(radius2 < std::numeric_limits<float>::max())) return false;  // let the exact test judge
    const glm::vec3 c = glm::vec3(toWorld * glm::vec4(center, 1.0f)) - ray.origin;
    const float along = std::clamp(glm::dot(c, ray.direction), 0.0f, maxDistance);
    const glm::vec3 off = c - ray.direction * along;
    return glm::dot(off, off) > radius2 * 1.0001f + 1e-6f;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    const Transform* t = transform();
    if (!t || !(maxDistance >= 0.0f) || ray.direction == glm::vec3(0.0f)) return false;
    glm::mat4 toWorld = t->LocalToWorldMatrix();
    if (MissesBoundingSphere(ray, maxDistance, toWorld)) return false;
    glm::mat4 toLocal = glm::inverse(toWorld);
    glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    glm::vec3 half = glm::abs(size) * 0.5f;
    glm::vec3 lo = center - half, hi = center + half;

    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        exit = std::min(exit, t1);
    }
    // Written so that a NaN from a degenerate (zero-scale) transform is a miss.
    if (!(enter <= exit) || !(enter >= 0.0f) || !(enter <= maxDistance) || enterAxis < 0)
        return false;

    glm::vec3 localNormal(0.0f);
    localNormal[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    glm::vec3 n = glm::transpose(glm::mat3(toLocal)) * localNormal;
    float len = glm::length(n);
    hit.collider = this;
    hit.distance = enter;
    hit.point = ray.GetPoint(enter);
    hit.normal = len > 0.0f ? n / len : localNormal;
    return true;
}
