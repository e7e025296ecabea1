// One frame's draw list for the shipped game with every place taken: fishermen on all
// twelve spots and more waiting in the merge area, the tutorial done, every lock open.
// The game plays two seconds first so that effects and fish are under way; the timed
// part is the build alone. `drawCalls` is what the GL renderer would issue for it (goal:
// under 40); `instances` the shapes drawn; `allocs` per build stays 0 in steady state.
// The same game's animation phase alone is BM_AnimatorsShippedFull: every animator of
// the scene steps and poses its tree; `allocs` per frame stays 0 there too.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "framework/ECSDefinition.h"
#include "game/model/ContentRules.h"
#include "platform/PlatformTypes.h"
#include "platform/animation/Animator.h"
#include "platform/content/AssetDatabase.h"
#include "platform/draw/DrawList.h"
#include "platform/draw/GlyphAtlas.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Time.h"
#include "shell/ShellTypes.h"
#include "shell/Singleton.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

std::string FullRecord() {
    std::string fishermen, locks;
    for (int spot = 1; spot <= 12; ++spot) {
        fishermen += (fishermen.empty() ? "" : ",") + std::string(R"({"level":)") +
                     std::to_string((spot - 1) % 8) + R"(,"targetSpotID":)" + std::to_string(spot) +
                     "}";
        locks += (locks.empty() ? "" : ",") + std::string(R"({"key":)") + std::to_string(spot) +
                 R"(,"value":false})";
    }
    for (int waiting = 0; waiting < 8; ++waiting)
        fishermen += R"(,{"level":)" + std::to_string(waiting) + R"(,"targetSpotID":-1})";
    return R"({"isInitial":false,"level":0,"incomeLevel":3,"humanLevel":3,"rodLevel":3,)"
           R"("money":100000,"tutorialState":5,"GetFishStatus":{"elements":[]},)"
           R"("existCharacterInfos":[)" +
           fishermen +
           R"(],"stageGetFishInfos":{"elements":[]},"stageLevelDatas":[],)"
           R"("fishingSpotLockData":{"elements":[)" +
           locks + R"(]},"netFishingSpotDatas":[]})";
}

// Boots the shipped game on FullRecord and plays two seconds; false when it cannot.
bool BootFull(benchmark::State& state, Engine& engine) {
    // Other benchmarks leave their own entity types behind.
    Corvel::ECSDefinitionReset::Run();
    RegisterAllTypes();
    if (!CheckContent(ANGLERS_CONTENT_DIR).Empty()) {
        state.SkipWithError("the shipped content has problems");
        return false;
    }
    Singleton::Reset();
    auto store = std::make_unique<MemoryPreferenceStore>();
    store->SetString("GameSave", FullRecord());
    PreferenceStore::SetCurrent(std::move(store));
    AssetDatabase::SetAsyncCompletesAtOnce(true);
    Time::Reset();
    Random::InitState(1);
    Screen::SetResolution(540, 960);
    InstallEngineFacilities(engine);
    AssetDatabase::Attach(engine);
    if (!engine.LoadSceneNow("GameScene")) {
        state.SkipWithError("the game scene did not build");
        return false;
    }
    for (int frame = 0; frame < 120; ++frame) engine.Tick(1.0f / 60.0f);
    return true;
}

void BM_BuildDrawList(benchmark::State& state) {
    Engine engine;
    if (!BootFull(state, engine)) return;

    GlyphAtlas font;
    std::string error;
    const std::string path = GlyphAtlas::FindSystemFont();
    const bool haveFont = !path.empty() && font.Load(path, error);
    DrawList list;
    Scene& scene = *engine.scene();
    // Warm up: the lists are made and every vector has its room.
    for (int i = 0; i < 3; ++i) list.Build(scene, Camera::Main(), haveFont ? &font : nullptr, 0.0f);

    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        list.Build(scene, Camera::Main(), haveFont ? &font : nullptr, 0.0f);
        benchmark::DoNotOptimize(list.ui.data());
    }
    AllocationCounter::Report(state, before);
    std::size_t instances = 0;
    for (const auto& batch : list.instances) instances += batch.size();
    state.counters["drawCalls"] = list.DrawCalls();
    state.counters["instances"] = static_cast<double>(instances);
    state.counters["uiVertices"] = static_cast<double>(list.ui.size());
    state.counters["objects"] = static_cast<double>(scene.Objects().size());
    if (!haveFont) state.SetLabel("no font: text left out");
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_AnimatorsShippedFull(benchmark::State& state) {
    Engine engine;
    if (!BootFull(state, engine)) return;
    Scene& scene = *engine.scene();
    const float dt = 1.0f / 60.0f;
    Animator::UpdateAll(scene, dt);  // binds any animator that has not stepped yet
    const auto before = AllocationCounter::Count();
    for (auto _ : state) Animator::UpdateAll(scene, dt);
    AllocationCounter::Report(state, before);
    std::size_t posed = 0;
    const auto& animators = scene.Tracked<Animator>(Scene::Tracking::ActiveObjects);
    for (Behaviour* b : animators) {
        auto* animator = static_cast<Animator*>(b);
        if (!animator->controller) continue;
        for (const auto& s : animator->controller->states)
            for (const auto& track : s.tracks)
                if (animator->BoundTransform(track.path)) ++posed;
    }
    state.counters["animators"] = static_cast<double>(animators.size());
    state.counters["boundTracks"] = static_cast<double>(posed);
}
BENCHMARK(BM_AnimatorsShippedFull)->Unit(benchmark::kMicrosecond);

}  // namespace
