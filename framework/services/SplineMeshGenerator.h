// SplineMeshGenerator: builds the ribbon of a SplineMeshComponent: its profile ring
// (from the shape curve) placed along the path every splineDensity, and the rings joined
// by triangles into a mesh. A generator keeps the rings it made, so regenerating a mesh
// of the same size (a path that moves, drawn every frame) allocates nothing; only the
// first build, or a bigger one, does.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "framework/services/SplineLoopSet.h"

class Mesh;

namespace Corvel {

class SplineMeshComponent;

class SplineMeshGenerator {
public:
    // A ribbon has at most this many rings: a density far below the path's length would
    // otherwise ask for more than memory holds. The last ring is always the path's end.
    static constexpr std::size_t MaxRings = std::size_t{1} << 16;

    // Refills `mesh` with the component's ribbon and returns it.
    Mesh& GenerateMeshData(const SplineMeshComponent& component, Mesh& mesh);
    // The profile placed at every splineDensity along the path from 0, then once more at
    // totalDistance, in path order. A density that is not above 0 gives the two ends only.
    // The rings stay the generator's until its next call.
    const std::vector<SplineLoopSet>& CalculateAllLoopSet(const SplineMeshComponent& component,
                                                          const SplineLoopSet& profile);
    // The profile turned by `rotation` and moved to `offset`; every normal is the turned
    // up direction; the uvs are the profile's.
    static SplineLoopSet CalculateLoopSetPosition(const SplineLoopSet& profile, glm::vec3 offset,
                                                  glm::quat rotation);

private:
    // The same into a ring whose storage is reused.
    static void PlaceLoopSet(const SplineLoopSet& profile, glm::vec3 offset, glm::quat rotation,
                             SplineLoopSet& ring);
    // One vertex per key of the shape, across x (the key's time, centred at 0.5) and up y
    // (its value), scaled by the width and height.
    static void CalculateLoopSet(const SplineMeshComponent& component, SplineLoopSet& profile);
    // Without rings the mesh is left as it was.
    static void ExportLoopsetsToMesh(const std::vector<SplineLoopSet>& rings, Mesh& mesh);

    SplineLoopSet profile;
    std::vector<SplineLoopSet> rings;
};

}  // namespace Corvel
