// anglers-sim: the bot's executable. It counts this thread's heap allocations (for the
// soak's figure) by replacing operator new, which only an executable may do.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "app/StopSignals.h"
#include "app/sim/AllocationCount.h"
#include "app/sim/SimProgram.h"

namespace {

// Replaces the global allocation operators with malloc and free plus a counter, then hands the
// command line to SimProgram and returns its status. The counter is per thread, so it needs no
// lock and leaves out what other threads allocate. main installs the reader before the program
// starts, so soak code can take differences of the count.
thread_local std::uint64_t allocations = 0;

std::uint64_t Allocations() {
    return allocations;
}

// malloc may return null for size 0, which would look like a failure, so one byte is requested
// instead.
void* Allocate(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++allocations;
    const auto alignment = static_cast<std::size_t>(align);
    // aligned_alloc is given a multiple of the alignment: 100 bytes at 64 become 128. Size 0
    // rounds to 0 and is replaced by one full alignment.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded ? rounded : alignment)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// The nothrow forms must report failure as null, so the exception from Allocate is caught here.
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
// free accepts memory from both malloc and aligned_alloc, so each delete form can ignore size and
// alignment.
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

int main(int argc, char** argv) {
    StopSignals::Install();
    sim::AllocationCount::Install(&Allocations);
    // Leaves out argv[0], the program name.
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return sim::SimProgram::Main(args, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "anglers-sim: stopped by an unexpected error: " << e.what() << "\n";
        return sim::SimProgram::RunError;
    }
}
