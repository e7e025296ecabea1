// Announcing and retiring pooled entities through the event hub, and reaching a
// component by type.
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "framework/EntityManager.h"
#include "framework/GameEvent.h"

namespace {

using namespace bench;

// One announcement and one retirement of each of 100,000 entities per pass, all of them
// parked in between, as pooled entities come and go. Views are reused after the warm-up.
void BM_AnnounceAndRetirePooled(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BenchWorld world(count);
    Corvel::GameEvent hub;
    Corvel::EntityManager manager(&hub);
    for (auto& e : world.entities) hub.onSpawnedEntity.Raise(e.get());
    for (auto& e : world.entities) hub.onRemovedEntity.Raise(e.get());

    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        for (auto& e : world.entities) hub.onSpawnedEntity.Raise(e.get());
        for (auto& e : world.entities) hub.onRemovedEntity.Raise(e.get());
        benchmark::ClobberMemory();
    }
    AllocationCounter::Report(state, before, count);
    benchmark::DoNotOptimize(manager.GetEntityNumbers<MoverGroup>());
    state.counters["per_pair"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnnounceAndRetirePooled)->ArgName("entities")->Arg(1000)->Arg(10000)->Arg(100000);

void BM_GetComponent(benchmark::State& state) {
    BenchWorld world(1024);
    std::vector<Corvel::Entity*> entities;
    for (auto& e : world.entities) entities.push_back(e.get());
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        for (Corvel::Entity* e : entities) {
            SpeedComponent* speed = e->GetComponent<SpeedComponent>();
            benchmark::DoNotOptimize(speed);
        }
    }
    AllocationCounter::Report(state, before, static_cast<double>(entities.size()));
    state.counters["per_call"] = benchmark::Counter(
        static_cast<double>(entities.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetComponent);

}  // namespace
