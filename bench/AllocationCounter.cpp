// AllocationCounter: this binary's replaced operator new is anglers-sim's, included here
// once; the count is the benchmark thread's, which is the thread that runs the timed loops.
#include "AllocationCounter.h"

#include "app/sim/CountingOperatorNew.h"
#include "framework/ComponentSlab.h"

std::uint64_t AllocationCounter::Count() {
    return CountingOperatorNew::ThisThread() + Corvel::ComponentSlab::SlabAllocations();
}

// Call it after the timed loop, when the iteration count is final. 3000 allocations over 1000
// iterations of 3 operations give 1.0; with no iterations the result is 0.
void AllocationCounter::Report(benchmark::State& state, std::uint64_t since,
                               double operationsPerIteration) {
    const double iterations = static_cast<double>(state.iterations());
    // Read before the counter entry is written, so allocations made by that write are not
    // included.
    const double made = static_cast<double>(Count() - since);
    state.counters["allocs"] = iterations > 0 ? made / (iterations * operationsPerIteration) : 0.0;
}
