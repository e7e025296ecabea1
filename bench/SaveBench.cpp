// Singleton.Save as the main thread sees it: the record of a booted game on the shipped
// content, serialised and handed to the file store's writer thread, which writes it to a
// real folder meanwhile. The counters give the spread over 10,000 saves in a row; the
// disk work is not in them, only in the final flush.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "TemporaryFolder.h"
#include "framework/ECSDefinition.h"
#include "platform/PlatformTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/math/Random.h"
#include "platform/scene/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Time.h"
#include "shell/SaveStorage.h"
#include "shell/ShellTypes.h"
#include "shell/Singleton.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

constexpr int kSaves = 10000;

void BM_SaveOnMainThread(benchmark::State& state) {
    // Other benchmarks leave their own entity types behind.
    Corvel::ECSDefinitionReset::Run();
    RegisterAllTypes();
    const bench::TemporaryFolder scratch("save");
    if (!scratch.Made()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path& folder = scratch.path;
    Singleton::Reset();
    if (!SaveStorage::Install(folder).Ok()) {
        state.SkipWithError("no store");
        return;
    }
    AssetDatabase::SetContentRoot(ANGLERS_CONTENT_DIR);
    AssetDatabase::SetAsyncCompletesAtOnce(true);
    Time::Reset();
    Random::InitState(1);
    {
        Engine engine;
        InstallEngineFacilities(engine);
        AssetDatabase::Attach(engine);
        if (!engine.LoadSceneNow("GameScene")) {
            state.SkipWithError("the game scene did not boot");
            return;
        }
        for (int frame = 0; frame < 600; ++frame) engine.Tick(1.0f / 60.0f);
    }
    if (!Singleton::HasRecord()) {
        state.SkipWithError("no record");
        return;
    }
    std::vector<double> micros;
    micros.reserve(kSaves);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool accepted = Singleton::Save();
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(accepted);
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    const bool durable = PreferenceStore::Current().Flush();
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<std::size_t>(q * (micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["recordBytes"] =
        static_cast<double>(Singleton::instance->saveData.ToJson().size());
    if (!durable) state.SkipWithError("the last save did not reach the disk");
    Singleton::Reset();
    SaveStorage::Uninstall();
    AssetDatabase::Reset();
}
BENCHMARK(BM_SaveOnMainThread)->Unit(benchmark::kMicrosecond)->Iterations(kSaves);

}  // namespace
