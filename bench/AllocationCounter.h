// AllocationCounter: counts the heap allocations the benchmark's thread makes through the
// global operator new, which this binary replaces (app/sim/CountingOperatorNew.h, as
// anglers-sim does), and the slots handed out by the component slabs, which bypass it. A benchmark
// reads the count before and after its timed loop and reports the difference per operation as the
// counter "allocs".
#pragma once

#include <cstdint>

#include <benchmark/benchmark.h>

class AllocationCounter {
public:
    static std::uint64_t Count();

    // Sets state.counters["allocs"] to the allocations since `since`, per operation, where
    // every iteration of the timed loop does `operationsPerIteration` operations.
    static void Report(benchmark::State& state, std::uint64_t since,
                       double operationsPerIteration = 1.0);
};
