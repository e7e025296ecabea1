// SplineMeshComponent: sampling the path by distance.
#include "framework/services/SplineMeshComponent.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Bezier.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"

namespace Corvel {

namespace {

// Samples a spline at a distance in two stages: walk the nodes to find the segment, then blend
// position and rotation across it by the fraction covered. A node or control point without a
// transform counts as the origin with no rotation.
glm::vec3 PositionOf(const Transform* t) {
    return t ? t->Position() : glm::vec3(0.0f);
}
glm::quat RotationOf(const Transform* t) {
    return t ? t->Rotation() : Quaternion::Identity();
}

}  // namespace

NodePoint SplineMeshComponent::GetPoint(float distance, glm::vec3 offset) const {
    const int n = static_cast<int>(nodes.size());
    if (n == 0) return NodePoint{offset, Quaternion::Identity()};

    // Each walk takes at most n steps: with consistent lengths the remainder runs out
    // sooner, and broken content (segments shorter than the total) cannot spin forever.
    int i = 0;
    if (isLoop) {
        distance = totalDistance > 0.0f ? std::fmod(distance, totalDistance) : 0.0f;
        // The comparison is strict, so a distance exactly on a node stays at t = 1 of the earlier
        // segment. With lengths 2 and 3, distance 9 wraps to 4, leaves 2 after the first segment
        // and gives t = 2/3 on the second.
        for (int steps = 0; steps < n && distance - nodes[i].distanceToNextNode > 0.0f; ++steps) {
            distance -= nodes[i].distanceToNextNode;
            i = (i + 1) % n;
        }
    } else if (distance >= totalDistance) {
        i = n - 1;
    } else {
        while (i < n - 1 && distance - nodes[i].distanceToNextNode > 0.0f) {
            distance -= nodes[i].distanceToNextNode;
            ++i;
        }
    }
    // A loop's last node joins back to node 0. On an open path the last node is paired with
    // itself.
    const int j = isLoop ? (i + 1) % n : std::min(i + 1, n - 1);

    const float length = nodes[i].distanceToNextNode;
    const float t = length > 0.0f ? distance / length : 0.0f;

    const glm::vec3 p0 = PositionOf(nodes[i].nodeTransform) + offset;
    const glm::vec3 p1 = PositionOf(nodes[i].controlPoint) + offset;
    const glm::vec3 p2 = PositionOf(nodes[j].nodeTransform) + offset;
    NodePoint point;
    point.position = Bezier::Quadratic(p0, p1, p2, t);
    point.rotation = Quaternion::Nlerp(RotationOf(nodes[i].nodeTransform),
                                       RotationOf(nodes[j].nodeTransform), t);
    return point;
}

}  // namespace Corvel
