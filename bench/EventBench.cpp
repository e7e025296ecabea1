// Raising an event with 0, 1, 4 and 16 subscribers, each a member-function handler, bound
// at run time (a member function pointer) or at compile time.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "framework/Entity.h"
#include "framework/Event.h"

namespace {

// Measures the cost of one Raise as the number of handlers grows. Each run makes its listeners
// first, subscribes them in the way the template flag picks, and then raises the same payload in
// the timed loop. The vector of listeners is sized once, since the event is given pointers to its
// elements and growing it would move them.
struct Listener {
    int calls = 0;
    void OnSpawned(Corvel::Entity* entity) { calls += entity != nullptr; }
};

template <bool Bound>
void BM_RaiseEvent(benchmark::State& state) {
    const int subscribers = static_cast<int>(state.range(0));
    std::vector<Listener> listeners(static_cast<std::size_t>(subscribers));
    Corvel::Event<Corvel::Entity*> event;
    for (Listener& l : listeners) {
        if constexpr (Bound)
            event.Subscribe<&Listener::OnSpawned>(&l);
        else
            event.Subscribe(&l, &Listener::OnSpawned);
    }
    // The handler only compares this pointer with null, so the vector's address can stand for an
    // entity and none is built.
    auto* payload = reinterpret_cast<Corvel::Entity*>(&listeners);

    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        event.Raise(payload);
        benchmark::ClobberMemory();
    }
    int total = 0;
    for (const Listener& l : listeners) total += l.calls;
    benchmark::DoNotOptimize(total);
    AllocationCounter::Report(state, before);
}
BENCHMARK(BM_RaiseEvent<false>)
    ->Name("BM_RaiseEvent/memberPointer")
    ->ArgName("subscribers")
    ->Arg(0)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16);
BENCHMARK(BM_RaiseEvent<true>)
    ->Name("BM_RaiseEvent/bound")
    ->ArgName("subscribers")
    ->Arg(0)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16);

}  // namespace
