// Advancing 10,000 routines one frame each, and the cost of starting one.
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/time/Routine.h"

namespace {

// Never returns, so a routine made from it can be advanced any number of times. It holds a
// reference to the counter, which must outlive it.
Routine Tick(int& counter) {
    for (;;) {
        ++counter;
        co_await NextFrame{};
    }
}

void BM_AdvanceRoutines(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    int counter = 0;
    std::vector<Routine> routines;
    routines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) routines.push_back(Tick(counter));

    // Taken once the routines are built, so allocations made in creating them stay out of the
    // count.
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        for (Routine& r : routines) r.Advance();
        benchmark::ClobberMemory();
    }
    AllocationCounter::Report(state, before, count);
    benchmark::DoNotOptimize(counter);
    // Count times iterations over elapsed time, inverted, gives seconds per advance: with 10,000
    // routines, a 50 microsecond pass reads as 5 ns.
    state.counters["per_advance"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["frame_bytes"] = static_cast<double>(Routine::promise_type::lastFrameSize);
}
BENCHMARK(BM_AdvanceRoutines)->ArgName("routines")->Arg(10000);

// Making the routine (its frame) and running its first step, then dropping it.
void BM_StartRoutine(benchmark::State& state) {
    int counter = 0;
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        // Declared inside the loop so that each iteration also pays for destroying the routine,
        // which is still unfinished when it goes out of scope.
        Routine r = Tick(counter);
        r.Advance();
        benchmark::DoNotOptimize(r);
    }
    AllocationCounter::Report(state, before);
    benchmark::DoNotOptimize(counter);
    state.counters["frame_bytes"] = static_cast<double>(Routine::promise_type::lastFrameSize);
}
BENCHMARK(BM_StartRoutine);

}  // namespace
