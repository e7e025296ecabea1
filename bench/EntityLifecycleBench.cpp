// Announcing and retiring pooled entities through the event hub, making and destroying
// entities, and reaching a component by type.
#include <memory>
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

// One entity made with two components (from the slabs), announced, retired and destroyed,
// among `live` others that stay announced: the whole life of a short-lived entity. The
// "allocs" counter counts the entity and its two components.
void BM_CreateDestroyEntity(benchmark::State& state) {
    const int live = static_cast<int>(state.range(0));
    BenchWorld world(live);
    Corvel::GameEvent hub;
    Corvel::EntityManager manager(&hub);
    for (auto& e : world.entities) hub.onSpawnedEntity.Raise(e.get());
    // Once round, so that the groups' storage has grown to hold it.
    auto once = [&] {
        auto entity = std::make_unique<Corvel::Entity>();
        auto* body = new BodyComponent();
        auto* speed = new SpeedComponent();
        entity->AddComponent(body);
        entity->AddComponent(speed);
        body->owner = speed->owner = entity.get();
        hub.onSpawnedEntity.Raise(entity.get());
        benchmark::DoNotOptimize(entity.get());
        hub.onRemovedEntity.Raise(entity.get());
        entity->RemoveComponent(body);
        entity->RemoveComponent(speed);
        delete body;
        delete speed;
    };
    once();

    const auto before = AllocationCounter::Count();
    for (auto _ : state) once();
    AllocationCounter::Report(state, before);
    benchmark::DoNotOptimize(manager.GetEntityNumbers<MoverGroup>());
}
BENCHMARK(BM_CreateDestroyEntity)->ArgName("live")->Arg(1000)->Arg(100000);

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
