// The GPU-animated meshes. BM_InstancedDrawList: a frame's draw list for 1,000 fish
// shadows made from the shipped template, each played from its baked animation (goal:
// under 0.1 ms, `allocs` 0 per steady frame, one draw call for all of them). BM_BakeClip:
// baking a 1 s clip of a model of about 600 vertices with the CPU kernel and, where an
// OpenGL ES 3.1 context opens, the GPU one (goal: under 1 s); `vertices` and `rows` say
// what was baked.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "framework/ECSDefinition.h"
#include "platform/animation/Animator.h"
#include "platform/content/AssetDatabase.h"
#include "platform/draw/DrawList.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "shell/ShellTypes.h"
#include "tools/AnimatorTextureBaker.h"
#include "tools/CpuInfoTexGen.h"
#include "tools/MergedShapeMesh.h"
#if ANGLERS_BAKE_GPU
#include "tests/framework/ECSDefinitionReset.h"
#include "tools/gl/GlesComputeContext.h"
#include "tools/gl/GlesInfoTexGen.h"
#endif

namespace {

// Both benchmarks start here, each with its own content root, which has to be set before the first
// LoadTemplate.
void Register(const char* root) {
    Corvel::ECSDefinitionReset::Run();
    RegisterAllTypes();
    AssetDatabase::SetContentRoot(root);
}

void BM_InstancedDrawList(benchmark::State& state) {
    Register(ANGLERS_CONTENT_DIR);
    Time::Reset();
    // The fixed seed gives every run the same scatter of positions and speeds, so that timings can
    // be compared.
    Random::InitState(1);
    Screen::SetResolution(540, 960);
    const SceneObject* shadow = AssetDatabase::LoadTemplate("templates/shadows/ShadowBase");
    if (!shadow) {
        state.SkipWithError("no shadow template");
        return;
    }
    Scene scene("shadows");
    SceneObject* eye = scene.CreateObject("Camera");
    eye->transform().localPosition = {0.0f, 40.0f, -40.0f};
    Camera* camera = eye->AddBehaviour<Camera>();
    for (int i = 0; i < 1000; ++i) {
        SceneObject* copy = Instantiate(*shadow, scene);
        copy->transform().localPosition = {Random::Range(-30.0f, 30.0f), 0.0f,
                                           Random::Range(-30.0f, 30.0f)};
        // Each copy gets its own value from 0.8 to 1.4, so the copies do not all share one
        // setting. The template must carry an Animator, as the pointer is used unchecked.
        copy->GetComponent<Animator>()->SetFloat("fishSpeed", Random::Range(0.8f, 1.4f));
    }
    DrawList list;
    // Three builds before the count is read keep the lists' first growth out of `allocs`.
    for (int i = 0; i < 3; ++i) list.Build(scene, camera, nullptr, 0.0f);
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        list.Build(scene, camera, nullptr, 0.0f);
        benchmark::DoNotOptimize(list.animated.batches.data());
    }
    // Reported before the other counters are set, since adding entries to `state.counters`
    // allocates too and would be counted.
    AllocationCounter::Report(state, before);
    state.counters["drawCalls"] = list.DrawCalls();
    state.counters["instances"] = list.animated.Instances();
    AssetDatabase::Reset();
}
BENCHMARK(BM_InstancedDrawList)->Unit(benchmark::kMicrosecond);

// Argument 0 bakes with the CPU kernel and 1 with the GPU one. Loading the template and choosing
// the kernel happen before the loop, so only Bake() is timed.
void BM_BakeClip(benchmark::State& state) {
    Register(ANGLERS_FIXTURES_DIR "/bake");
    const SceneObject* source = AssetDatabase::LoadTemplate("templates/Bench600");
    if (!source) {
        state.SkipWithError("no bench model");
        return;
    }
    Scene scene("bake");
    SceneObject* model = Instantiate(*source, scene);
    auto* baker = model->AddBehaviour<AnimatorTextureBaker>();
    CpuInfoTexGen cpu;
    baker->infoTexGen = &cpu;
#if ANGLERS_BAKE_GPU
    // Declared at function level because the baker keeps a plain pointer to `gpu` through the
    // timed loop. The context comes first so that it is destroyed last, after the kernel that was
    // initialised with it.
    GlesComputeContext context;
    GlesInfoTexGen gpu;
#endif
    if (state.range(0) == 1) {
#if ANGLERS_BAKE_GPU
        std::string why;
        // Init runs only once the context is open; `why` then holds the message of whichever step
        // failed, and the case is skipped with it.
        if (!context.Open(why) || !gpu.Init(why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        baker->infoTexGen = &gpu;
        state.SetLabel(context.Renderer());
#else
        state.SkipWithError("built without OpenGL ES 3.1");
        return;
#endif
    } else {
        state.SetLabel("CPU kernel");
    }
    for (auto _ : state) {
        // A failed bake ends the benchmark with the baker's own message, before any counter is
        // set.
        if (!baker->Bake()) {
            state.SkipWithError(baker->error.c_str());
            return;
        }
    }
    state.counters["vertices"] = MergedShapeMesh(*model).VertexCount();
    // Rows are the frames of the first baked entry alone, or 0 when nothing was baked.
    state.counters["rows"] = baker->baked.empty() ? 0 : baker->baked[0].frames;
    AssetDatabase::Reset();
}
BENCHMARK(BM_BakeClip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
