// CapsuleCollider: the capsule is the union of a finite cylinder and two spheres, so
// for a ray starting outside it the first entry is the nearest entry into any of them.
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/SphereCollider.h"
#include "platform/scene/Transform.h"

void CapsuleCollider::WorldSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const {
    // An out-of-range direction is clamped, so 5 reads as z and the indexing below stays within
    // the vector.
    int axis = std::clamp(direction, 0, 2);
    glm::vec3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const Transform* t = transform();
    glm::vec3 c = t ? t->TransformPoint(center) : center;
    glm::vec3 s = t ? glm::abs(t->LossyScale()) : glm::vec3(1.0f);
    glm::vec3 dir = t ? t->Rotation() * localAxis : localAxis;
    // The capsule stays round under uneven scale by taking the larger of the two scales across its
    // axis: radius 0.5 along y with scale (2, 1, 3) becomes 1.5.
    worldRadius = std::fabs(radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // The segment stops a radius short of each tip: height 2 and radius 0.5 at scale 1 give half =
    // 0.5. At the floor of 0, a equals b.
    float half = std::max(std::fabs(height) * s[axis] * 0.5f - worldRadius, 0.0f);
    a = c - dir * half;
    b = c + dir * half;
}

Bounds CapsuleCollider::WorldBounds() const {
    glm::vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    return Bounds::MinMax(glm::min(a, b) - glm::vec3(r), glm::max(a, b) + glm::vec3(r));
}

Bounds CapsuleCollider::WorldBoundsUnder(const glm::mat4& toWorld) const {
    int axis = std::clamp(direction, 0, 2);
    glm::vec3 s(glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])),
                glm::length(glm::vec3(toWorld[2])));
    glm::vec3 dir = s[axis] > 0.0f ? glm::vec3(toWorld[axis]) / s[axis] : glm::vec3(0.0f);
    glm::vec3 c = glm::vec3(toWorld * glm::vec4(center, 1.0f));
    float r = std::fabs(radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float half = std::max(std::fabs(height) * s[axis] * 0.5f - r, 0.0f);
    glm::vec3 a = c - dir * half, b = c + dir * half;
    return Bounds::MinMax(glm::min(a, b) - glm::vec3(r), glm::max(a, b) + glm::vec3(r));
}

namespace {
float DistanceToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3& closest) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // The clamp keeps the nearest point on the segment rather than on its endless line; a segment
    // of no length answers a.
    float s = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    closest = a + ab * s;
    return glm::length(p - closest);
}
}  // namespace

bool CapsuleCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    if (!(maxDistance >= 0.0f) || ray.direction == glm::vec3(0.0f)) return false;
    glm::vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    if (!(r > 0.0f)) return false;
    glm::vec3 closest;
    if (!(DistanceToSegment(ray.origin, a, b, closest) > r)) return false;  // starts inside

    float best = std::numeric_limits<float>::infinity();
    bool found = false;
    auto take = [&](float t) {
        best = std::min(best, t);
        found = true;
    };
    float t = 0.0f;
    // Whole spheres are tested and the cylinder's flat ends are not: each end disc lies inside its
    // sphere, so a ray reaches the sphere no later.
    if (SphereCollider::EnterSphere(ray, a, r, t)) take(t);
    if (SphereCollider::EnterSphere(ray, b, r, t)) take(t);

    // The side of the cylinder: solve |(o + t d - a) x axis| = r with the entry inside
    // the segment's span.
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    if (len2 > 0.0f) {
        glm::vec3 axis = ab / std::sqrt(len2);
        glm::vec3 oa = ray.origin - a;
        glm::vec3 dPerp = ray.direction - axis * glm::dot(ray.direction, axis);
        glm::vec3 oPerp = oa - axis * glm::dot(oa, axis);
        float qa = glm::dot(dPerp, dPerp);
        float qb = glm::dot(dPerp, oPerp);
        float qc = glm::dot(oPerp, oPerp) - r * r;
        float disc = qb * qb - qa * qc;
        // A qa near 0 means the ray runs along the axis, where only the spheres can be entered
        // first. With r = 0.5 and a ray aimed squarely at the axis from 3 away, qa = 1, qb = -3,
        // qc = 8.75, disc = 0.25 and ts = 2.5.
        if (qa > 1e-12f && disc >= 0.0f) {
            float ts = (-qb - std::sqrt(disc)) / qa;
            float along = glm::dot(oa + ray.direction * ts, axis);
            // Squaring along drops its sign, so the along >= 0 test must stay beside it.
            if (ts >= 0.0f && along >= 0.0f && along * along <= len2) take(ts);
        }
    }
    if (!found || !(best <= maxDistance)) return false;
    hit.collider = this;
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    // The nearest segment point gives the normal for side and caps alike, without recording which
    // was hit.
    DistanceToSegment(hit.point, a, b, closest);
    glm::vec3 n = hit.point - closest;
    float len = glm::length(n);
    hit.normal = len > 0.0f ? n / len : -ray.direction;
    return true;
}
