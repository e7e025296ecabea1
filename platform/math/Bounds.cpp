// Bounds: min/max arithmetic kept in one place so every collider agrees on it.
#include "platform/math/Bounds.h"

Bounds Bounds::MinMax(glm::vec3 min, glm::vec3 max) {
    // Corners are not sorted: a min above max on an axis gives a negative size there, and Contains
    // then rejects every point.
    return {(min + max) * 0.5f, max - min};
}

bool Bounds::Contains(glm::vec3 p) const {
    glm::vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// A default Bounds is a point at the origin, not an empty box, so growing one keeps the origin
// inside.
void Bounds::Encapsulate(glm::vec3 point) {
    *this = MinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = MinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Bounds::Intersects(const Bounds& other) const {
    glm::vec3 a0 = Min(), a1 = Max(), b0 = other.Min(), b1 = other.Max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
           a1.z >= b0.z;
}

Bounds Bounds::Transformed(const glm::mat4& m, glm::vec3 lo, glm::vec3 hi) {
    glm::vec3 first = glm::vec3(m * glm::vec4(lo, 1.0f));
    glm::vec3 mn = first, mx = first;
    for (int i = 1; i < 8; ++i) {
        // The bits of i pick hi or lo for x, y and z: i = 5 gives (hi.x, lo.y, hi.z), and i = 0 is
        // the corner already in first.
        glm::vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
        mn = glm::min(mn, w);
        mx = glm::max(mx, w);
    }
    return MinMax(mn, mx);
}
