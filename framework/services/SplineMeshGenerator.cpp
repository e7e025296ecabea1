// SplineMeshGenerator: rings along the path, joined two triangles per profile edge.
#include "framework/services/SplineMeshGenerator.h"

#include <cmath>

#include "framework/services/SplineMeshComponent.h"
#include "platform/render/Mesh.h"

namespace Corvel {

// Builds a ribbon mesh in three stages: the shape's keys become a flat profile, the profile is
// placed as a ring at steps along the path, and the rings are written out as vertices and joined
// by triangles. The profile and rings are members reused as working storage, so each call
// overwrites the previous call's rings and one generator must not serve two threads at once.
Mesh& SplineMeshGenerator::GenerateMeshData(const SplineMeshComponent& component, Mesh& mesh) {
    CalculateLoopSet(component, profile);
    ExportLoopsetsToMesh(CalculateAllLoopSet(component, profile), mesh);
    return mesh;
}

const std::vector<SplineLoopSet>& SplineMeshGenerator::CalculateAllLoopSet(
    const SplineMeshComponent& component, const SplineLoopSet& ring) {
    const float total = component.totalDistance;
    const float density = component.splineDensity;
    const bool steps = density > 0.0f && std::isfinite(density);
    std::size_t count = 0;
    auto place = [&](float distance) {
        // The list grows only when needed, and rings already there are refilled in place, which
        // keeps their storage.
        if (rings.size() <= count) rings.resize(count + 1);
        const NodePoint p = component.GetPoint(distance, glm::vec3(0.0f));
        PlaceLoopSet(ring, p.position, p.rotation, rings[count++]);
    };
    // The walk adds the density up as it goes, as the path's sampling by distance does;
    // it stops when a step no longer moves it forward or the rings run out.
    for (float d = 0.0f; d < total && count + 1 < MaxRings;) {
        place(d);
        const float next = d + density;
        // A density that is tiny beside d can round away in the float sum, leaving next equal to
        // d. Without this test the walk would repeat the same ring until the limit.
        if (!steps || !(next > d)) break;
        d = next;
    }
    place(total);
    // Drops rings left over from a longer earlier build, which would otherwise be exported too.
    rings.resize(count);
    return rings;
}

SplineLoopSet SplineMeshGenerator::CalculateLoopSetPosition(const SplineLoopSet& profile,
                                                            glm::vec3 offset, glm::quat rotation) {
    SplineLoopSet ring;
    PlaceLoopSet(profile, offset, rotation, ring);
    return ring;
}

void SplineMeshGenerator::PlaceLoopSet(const SplineLoopSet& profile, glm::vec3 offset,
                                       glm::quat rotation, SplineLoopSet& ring) {
    const std::size_t n = profile.positions.size();
    ring.positions.resize(n);
    ring.normals.resize(n);
    ring.uvs.resize(n);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        ring.positions[i] = offset + rotation * profile.positions[i];
        ring.normals[i] = up;
        // A profile with fewer uvs than positions is padded with zeros, so the three arrays keep
        // equal lengths.
        ring.uvs[i] = i < profile.uvs.size() ? profile.uvs[i] : glm::vec2(0.0f);
    }
}

void SplineMeshGenerator::CalculateLoopSet(const SplineMeshComponent& component,
                                           SplineLoopSet& ring) {
    const auto& keys = component.shape.keys;
    ring.positions.resize(keys.size());
    ring.normals.resize(keys.size());
    ring.uvs.resize(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const float t = keys[k].time;
        // With a width of 2, keys at times 0, 0.5 and 1 land at x = -1, 0 and 1.
        ring.positions[k] = glm::vec3((t - 0.5f) * component.splineWidth,
                                      keys[k].value * component.splineHeight, 0.0f);
        ring.normals[k] = glm::vec3(0.0f, 1.0f, 0.0f);
        ring.uvs[k] = glm::vec2(t - 0.5f, 0.5f);
    }
}

void SplineMeshGenerator::ExportLoopsetsToMesh(const std::vector<SplineLoopSet>& rings,
                                               Mesh& mesh) {
    if (rings.empty()) return;
    mesh.Clear();
    for (const SplineLoopSet& ring : rings) {
        mesh.vertices.insert(mesh.vertices.end(), ring.positions.begin(), ring.positions.end());
        mesh.normals.insert(mesh.normals.end(), ring.normals.begin(), ring.normals.end());
        mesh.uv.insert(mesh.uv.end(), ring.uvs.begin(), ring.uvs.end());
    }
    // The first ring's size stands for all of them, so rings must have equal lengths. Fewer than
    // two points per ring leave no edge to join, and no triangles are made.
    const int m = static_cast<int>(rings.front().positions.size());
    for (std::size_t r = 0; m >= 2 && r + 1 < rings.size(); ++r) {
        const int a = static_cast<int>(r) * m;
        const int b = a + m;
        for (int j = 0; j <= m - 2; ++j) {
            // Joins one profile edge to the same edge on the next ring. With m = 3, r = 1 and j =
            // 0, a is 3 and b is 6, giving triangles 3, 6, 4 and 6, 7, 4.
            mesh.triangles.insert(mesh.triangles.end(),
                                  {a + j, b + j, a + j + 1, b + j, b + j + 1, a + j + 1});
        }
    }
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
}

}  // namespace Corvel
