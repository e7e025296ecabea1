// SplineMeshComponent: a path of quadratic Bézier segments through its nodes, with a
// cross-section profile for the ribbon mesh SplineMeshGenerator builds into meshFilter.
// The game itself samples the path with GetPoint: a net travels along it by distance.
#pragma once

#include <vector>

#include "framework/services/NodePoint.h"
#include "framework/services/SplineNode.h"
#include "platform/math/AnimationCurve.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"

namespace Corvel {

class SplineMeshComponent : public Behaviour {
public:
    SplineMeshComponent() = default;
    SplineMeshComponent(const SplineMeshComponent&) = default;

    MeshFilter* meshFilter = nullptr;
    MeshRenderer* meshRenderer = nullptr;
    std::vector<SplineNode> nodes;
    float splineWidth = 1.0f;
    float splineHeight = 1.0f;
    float splineDensity = 0.2f;
    bool isLoop = false;
    float totalDistance = 0.0f;
    // "shape is from 0 ~ 1 0.5 is the center"
    AnimationCurve shape = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    float nodeSize = 0.5f;  // editor handles only

    template <class V>
    void Fields(V& v) {
        v("meshFilter", meshFilter);
        v("meshRenderer", meshRenderer);
        v("nodes", nodes);
        v("splineWidth", splineWidth);
        v("splineHeight", splineHeight);
        v("splineDensity", splineDensity);
        v("isLoop", isLoop);
        v("totalDistance", totalDistance);
        v("shape", shape);
        v("nodeSize", nodeSize);
    }

    // The point `distance` along the path, each curve point moved by `offset`. A loop
    // wraps the distance; an open path held past its end evaluates the last node's
    // segment beyond t = 1. A path without nodes gives the offset itself; a segment of
    // no length is read at its start rather than dividing by zero.
    NodePoint GetPoint(float distance, glm::vec3 offset) const;
};

}  // namespace Corvel
