// SplineNode: one node of a spline path: where its segment starts, the segment's Bézier
// control point and the segment's authored length.
#pragma once

class Transform;

namespace Corvel {

struct SplineNode {
    Transform* nodeTransform = nullptr;
    Transform* controlPoint = nullptr;
    float distanceToNextNode = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("nodeTransform", nodeTransform);
        v("controlPoint", controlPoint);
        v("distanceToNextNode", distanceToNextNode);
    }
};

}  // namespace Corvel
