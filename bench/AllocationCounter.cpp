/*
 * Replaces the global allocation operators of the benchmark program so that each one raises a
 * shared counter before calling malloc or aligned_alloc. Count adds the component slabs' own
 * figure to that counter, and Report turns the growth since an earlier Count into a rate per
 * operation. A benchmark takes Count before its loop and passes it to Report afterwards.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

#include "framework/ComponentSlab.h"

// Every global allocation form goes through here. Main-thread benchmarks only, so a plain
// counter is enough; the benchmark library's own threads do not allocate while timing.
namespace {

std::uint64_t allocations = 0;

// The count rises even if malloc then fails. Size 0 asks for one byte, because malloc(0) may
// return null and would be taken for a failure.
void* Allocate(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++allocations;
    const auto alignment = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment: 40 bytes at 32 become 64. Size 0 stays 0 and is
    // replaced by the alignment below.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded ? rounded : alignment)) return p;
    throw std::bad_alloc();
}

}  // namespace

std::uint64_t AllocationCounter::Count() {
    return allocations + Corvel::ComponentSlab::SlabAllocations();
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

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Turns the exception into the null result that nothrow callers test for; the attempt is still
// counted.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}

// All delete forms end in free, which fits memory from malloc and aligned_alloc alike. Releases
// are not counted.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
// The language calls the nothrow delete forms when a constructor throws inside a nothrow new
// expression.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
