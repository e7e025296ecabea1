// Boot of the real game: from an empty process state to the first frame in which the
// systems tick, on the shipped content and a memory store. Like every start of the game it
// checks all content first, then builds the scene from what the check loaded. Taking down
// the previous boot is not timed.
// `contentOpens` is the number of content files one boot opened: each once. Peak memory
// is the process's resident high-water mark after the boots.
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "framework/ECSDefinition.h"
#include "game/model/ContentRules.h"
#include "platform/PlatformTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/math/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Time.h"
#include "shell/GameMain.h"
#include "shell/ShellTypes.h"
#include "shell/Singleton.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

// One start into `engine`: the content check, the scene, the frames until the driver is
// enabled, then the first ticking frame. The frames, or -1 when it fails.
int BootOnce(Engine& engine) {
    if (!CheckContent(ANGLERS_CONTENT_DIR).Empty()) return -1;
    AssetDatabase::SetAsyncCompletesAtOnce(true);
    PreferenceStore::SetCurrent(std::make_unique<MemoryPreferenceStore>());
    Time::Reset();
    Random::InitState(1);
    InstallEngineFacilities(engine);
    AssetDatabase::Attach(engine);
    if (!engine.LoadSceneNow("GameScene")) return -1;
    GameMain* main = nullptr;
    for (auto& object : engine.scene()->Objects())
        if (auto* found = object->GetComponent<GameMain>()) main = found;
    if (!main) return -1;
    int frames = 0;
    while (!main->IsLoaded() && frames < 600) {
        engine.Tick(1.0f / 60.0f);
        ++frames;
    }
    engine.Tick(1.0f / 60.0f);
    return frames + 1;
}

void BM_BootToFirstTickingFrame(benchmark::State& state) {
    // Other benchmarks leave their own entity types behind.
    Corvel::ECSDefinitionReset::Run();
    RegisterAllTypes();
    int frames = 0;
    std::size_t opens = 0;
    const auto before = AllocationCounter::Count();
    std::unique_ptr<Engine> engine;
    for (auto _ : state) {
        // What the previous boot left is taken down untimed: a start begins with nothing.
        state.PauseTiming();
        engine.reset();
        Singleton::Reset();
        AssetDatabase::SetContentRoot("");
        state.ResumeTiming();
        engine = std::make_unique<Engine>();
        frames = BootOnce(*engine);
        opens = AssetDatabase::ContentOpens();
        benchmark::DoNotOptimize(frames);
    }
    AllocationCounter::Report(state, before);
    if (frames < 0) state.SkipWithError("the game scene did not boot");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["frames"] = frames;
    state.counters["contentOpens"] = static_cast<double>(opens);
    state.counters["peakRssMiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_BootToFirstTickingFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
