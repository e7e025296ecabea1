// One whole frame of the shipped game (engine tick and every system) with every place of
// every spot taken, restored from a record, and run long enough that rods and big rods
// are mid-cycle and fish are in flight.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "framework/EntityManager.h"
#include "framework/MasterSystem.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/FishingSpotGroup.h"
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

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Boots the shipped game on a store holding `record` (empty: a first run).
GameMain* Boot(Engine& engine, const std::string& record) {
    Singleton::ResetForTests();
    AssetDatabase::SetContentRoot(ANGLERS_CONTENT_DIR);
    AssetDatabase::SetAsyncCompletesAtOnce(true);
    auto store = std::make_unique<MemoryPreferenceStore>();
    if (!record.empty()) store->SetString(Singleton::SaveDataPath, record);
    PreferenceStore::SetCurrent(std::move(store));
    Time::Reset();
    Random::InitState(1);
    InstallEngineFacilities(engine);
    AssetDatabase::Attach(engine);
    if (!engine.LoadSceneNow("GameScene")) return nullptr;
    GameMain* main = nullptr;
    for (auto& object : engine.scene()->Objects())
        if (auto* found = object->GetComponent<GameMain>()) main = found;
    for (int frames = 0; main && !main->IsLoaded() && frames < 600; ++frames) engine.Tick(Frame);
    return main && main->IsLoaded() ? main : nullptr;
}

// A finished tutorial with a fisherman of the given level on every place of every spot,
// every kind of fish seen already (a new-fish panel would stop the time being measured).
std::string FullRecord(int level) {
    Engine probe;
    GameMain* main = Boot(probe, "");
    if (!main) return "";
    SaveData save = Singleton::instance->saveData;
    save.tutorialState = TutorialState::Finish;
    save.GetFishStatus.Foreach([](auto& element) { element.value = true; });
    save.existCharacterInfos.clear();
    main->masterSystem->entityManager->Foreach<FishingSpotGroup>([&](FishingSpotGroup& group) {
        for (std::size_t i = 0; i < group.data1->characterFishingSpots.size(); ++i)
            save.existCharacterInfos.emplace_back(level, group.data1->ID);
    });
    return save.ToJson();
}

void BM_LogicFrameShippedFull(benchmark::State& state) {
    RegisterAllTypes();
    const std::string record = FullRecord(1);
    Engine engine;
    GameMain* main = record.empty() ? nullptr : Boot(engine, record);
    if (!main) {
        state.SkipWithError("the game scene did not boot");
        return;
    }
    // Long enough for every rod and the big rod to have landed fish and the pool to hold
    // what a steady stream of catches needs.
    for (int i = 0; i < 60 * 60; ++i) engine.Tick(Frame);
    const auto before = AllocationCounter::Count();
    for (auto _ : state) engine.Tick(Frame);
    AllocationCounter::Report(state, before);
    state.counters["fishermen"] = static_cast<double>(main->gameStat.characterComponents.size());
}
BENCHMARK(BM_LogicFrameShippedFull)->Unit(benchmark::kMicrosecond);

}  // namespace
