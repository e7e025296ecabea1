// SphereCollider: the classic quadratic, solved for the near root only.
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"

glm::vec3 SphereCollider::WorldCenter() const {
    const Transform* t = transform();
    return t ? t->TransformPoint(center) : center;
}

float SphereCollider::WorldRadius() const {
    const Transform* t = transform();
    if (!t) return std::fabs(radius);
    glm::vec3 s = glm::abs(t->LossyScale());
    // The largest axis keeps the shape a sphere under uneven scale: radius 0.5 with scale (1, -3,
    // 2) gives 1.5.
    return std::fabs(radius) * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::WorldBounds() const {
    return Bounds(WorldCenter(), glm::vec3(WorldRadius() * 2.0f));
}

// The direction must have unit length, since the quadratic leaves out its squared length. From 5
// units away, aimed at the centre of a sphere of radius 1: c2 = 24, b = -5, disc = 1, so distance
// = 4.
bool SphereCollider::EnterSphere(const Ray& ray, glm::vec3 c, float r, float& distance) {
    glm::vec3 oc = ray.origin - c;
    float c2 = glm::dot(oc, oc) - r * r;
    if (!(c2 > 0.0f)) return false;  // starts inside (or the sphere is a point at the origin)
    float b = glm::dot(ray.direction, oc);
    if (b > 0.0f) return false;  // moving away from it
    float disc = b * b - c2;
    if (disc < 0.0f) return false;
    distance = -b - std::sqrt(disc);
    return distance >= 0.0f;
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    // The negated comparison turns away NaN as well as negative limits; infinity passes.
    if (!(maxDistance >= 0.0f) || ray.direction == glm::vec3(0.0f)) return false;
    glm::vec3 c = WorldCenter();
    float r = WorldRadius();
    float t = 0.0f;
    if (!(r > 0.0f)) return false;
    // Nothing is written to hit before this test passes, so a miss leaves it as it was.
    if (!EnterSphere(ray, c, r, t) || t > maxDistance) return false;
    hit.collider = this;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    glm::vec3 n = hit.point - c;
    float len = glm::length(n);
    hit.normal = len > 0.0f ? n / len : -ray.direction;
    return true;
}
