// AllocationCount: the heap allocations made on this thread so far, when the executable
// counts them (anglers-sim installs CountingOperatorNew's count; the benchmarks read that
// count through their own AllocationCounter). Without a counter it reads 0, and the
// figures that use it say "not counted".
#pragma once

#include <cstdint>

namespace sim {

class AllocationCount {
public:
    using Counter = std::uint64_t (*)();
    static void Install(Counter counter) { installed = counter; }
    static bool Counted() { return installed != nullptr; }
    static std::uint64_t Now() { return installed ? installed() : 0; }

private:
    static inline Counter installed = nullptr;
};

}  // namespace sim
