// Rebuilding a net's ribbon every frame: a path of three segments 30 long, a profile of
// five keys, a ring every 0.2 (151 rings, 755 vertices), one node moving a little each
// time. After the first build the mesh keeps its size, so no allocation is expected.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "framework/services/SplineMeshComponent.h"
#include "framework/services/SplineMeshGenerator.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {

void BM_SplineMeshRegenerate(benchmark::State& state) {
    Scene scene("Spline");
    Corvel::SplineMeshComponent spline;
    const glm::vec3 nodes[] = {{0, 0, 0}, {10, 0, 0}, {20, 0, 5}, {30, 0, 5}};
    for (int i = 0; i < 4; ++i) {
        Transform& node = scene.CreateObject("Node" + std::to_string(i))->transform();
        node.SetPosition(nodes[i]);
        Transform& control = scene.CreateObject("Control" + std::to_string(i))->transform();
        control.SetPosition(i < 3 ? (nodes[i] + nodes[i + 1]) * 0.5f : nodes[i]);
        spline.nodes.push_back({&node, &control, i < 3 ? 10.0f : 0.0f});
    }
    spline.totalDistance = 30.0f;
    spline.shape = AnimationCurve();
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) spline.shape.AddKey(t, t * (1.0f - t));
    Corvel::SplineMeshGenerator generator;
    Mesh mesh;
    generator.GenerateMeshData(spline, mesh);
    Transform* moving = spline.nodes[1].nodeTransform;
    float wave = 0.0f;
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        wave += 0.01f;
        moving->localPosition.y = wave - static_cast<int>(wave);
        generator.GenerateMeshData(spline, mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    AllocationCounter::Report(state, before);
    state.counters["vertices"] = static_cast<double>(mesh.vertices.size());
}
BENCHMARK(BM_SplineMeshRegenerate)->Unit(benchmark::kMicrosecond);

}  // namespace
