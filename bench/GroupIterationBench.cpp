// Visiting a group: one and two components per view, all views active or a random half
// retired, beside the same work over plain packed arrays.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "framework/EntityManager.h"

namespace {

using namespace bench;

// Time per visited view, as the counter "per_view".
void ReportPerView(benchmark::State& state, double viewsPerIteration) {
    // The counter is multiplied by the iterations, divided by the time and then inverted, which
    // leaves seconds per view. With 1,000 views a pass, 10 passes in 20 microseconds make 10,000
    // views, so 2 nanoseconds each.
    state.counters["per_view"] =
        benchmark::Counter(viewsPerIteration, benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

// Builds the components, hands the entities straight to the manager without a hub, and then
// optionally retires half of them.
struct AnnouncedWorld {
    AnnouncedWorld(int count, bool retireHalf, Layout layout)
        : world(count, layout), manager(nullptr) {
        for (auto& e : world.entities) manager.AddEntity(e.get());
        if (!retireHalf) return;
        std::vector<Corvel::Entity*> order;
        for (auto& e : world.entities) order.push_back(e.get());
        // Scatters the retired entities over the creation order, so the survivors do not form one
        // block; the fixed seed repeats the choice on each run.
        std::mt19937 random(12345);
        std::shuffle(order.begin(), order.end(), random);
        for (std::size_t i = 0; i < order.size() / 2; ++i) manager.RemoveEntity(order[i]);
    }
    // Declared before the manager, so it is built first and destroyed last, and the entities exist
    // for as long as the manager does.
    BenchWorld world;
    Corvel::EntityManager manager;
};

void BM_IterateOneComponent(benchmark::State& state) {
    AnnouncedWorld w(static_cast<int>(state.range(0)), state.range(1) != 0,
                     static_cast<Layout>(state.range(2)));
    // Taken after the retirements, so per_view divides by the views still active and not by the
    // number of entities.
    const int active = w.manager.GetEntityNumbers<BodyGroup>();
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        w.manager.Foreach<BodyGroup>([](BodyGroup& g) { g.data1->x += 1.0f; });
        benchmark::ClobberMemory();
    }
    AllocationCounter::Report(state, before, active);
    ReportPerView(state, active);
}

void BM_IterateTwoComponents(benchmark::State& state) {
    AnnouncedWorld w(static_cast<int>(state.range(0)), state.range(1) != 0,
                     static_cast<Layout>(state.range(2)));
    const int active = w.manager.GetEntityNumbers<MoverGroup>();
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        w.manager.Foreach<MoverGroup>([](MoverGroup& g) {
            // data1 is the body and data2 the speed, the order in which MoverGroup lists them.
            // Changing v as well makes each pass write both components.
            g.data1->x += g.data2->v;
            g.data2->v += 1.0f;
        });
        benchmark::ClobberMemory();
    }
    AllocationCounter::Report(state, before, active);
    ReportPerView(state, active);
}

void BM_PackedArrayOneComponent(benchmark::State& state) {
    std::vector<float> xs(static_cast<std::size_t>(state.range(0)), 0.0f);
    for (auto _ : state) {
        for (float& x : xs) x += 1.0f;
        benchmark::DoNotOptimize(xs.data());
        benchmark::ClobberMemory();
    }
    ReportPerView(state, static_cast<double>(xs.size()));
}

void BM_PackedArrayTwoComponents(benchmark::State& state) {
    // Keeps x and v side by side, close to the interleaved layout but with no pointer to follow.
    struct Pair {
        float x = 0.0f;
        float v = 1.0f;
    };
    std::vector<Pair> pairs(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        for (Pair& p : pairs) {
            p.x += p.v;
            p.v += 1.0f;
        }
        benchmark::DoNotOptimize(pairs.data());
        benchmark::ClobberMemory();
    }
    ReportPerView(state, static_cast<double>(pairs.size()));
}

// Arguments: number of views; 1 when a random half of them is retired; the layout of the
// components (0: entity by entity, 1: type by type).
void IterationCases(benchmark::internal::Benchmark* b) {
    // The names follow the order of range(0), range(1) and range(2) in the benchmarks. Two
    // layouts, three sizes and two retirement settings make 12 cases.
    b->ArgNames({"views", "halfRetired", "byType"});
    for (int layout : {0, 1})
        for (int views : {1000, 10000, 1000000})
            for (int half : {0, 1}) b->Args({views, half, layout});
}
BENCHMARK(BM_IterateOneComponent)->Apply(IterationCases);
BENCHMARK(BM_IterateTwoComponents)->Apply(IterationCases);
BENCHMARK(BM_PackedArrayOneComponent)->ArgName("views")->Arg(10000)->Arg(1000000);
BENCHMARK(BM_PackedArrayTwoComponents)->ArgName("views")->Arg(10000)->Arg(1000000);

}  // namespace
