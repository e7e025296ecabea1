// CountingOperatorNew: replaces the global operator new and delete with ones that count the
// allocations each thread makes, for the executables that report allocation figures
// (anglers-sim's soak, the benchmarks' "allocs"). Replacing them is a whole program's
// choice, so exactly one source file of an executable includes this header: a second one
// fails to link, and a library including it would count for every program that links it.
//
// The count is per thread: what the measured thread allocates, whatever other threads
// (a store's writer, the benchmark library's own) do meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

class CountingOperatorNew {
public:
    // The allocations made through operator new on the calling thread so far.
    static std::uint64_t ThisThread() { return made; }

    static void* Allocate(std::size_t size) {
        ++made;
        if (void* p = std::malloc(size ? size : 1)) return p;
        throw std::bad_alloc();
    }
    static void* AllocateAligned(std::size_t size, std::align_val_t align) {
        ++made;
        const auto alignment = static_cast<std::size_t>(align);
        const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
        if (void* p = std::aligned_alloc(alignment, rounded ? rounded : alignment)) return p;
        throw std::bad_alloc();
    }

private:
    static inline thread_local std::uint64_t made = 0;
};

// The replacements themselves: not inline (the language forbids it), hence one file.
void* operator new(std::size_t size) {
    return CountingOperatorNew::Allocate(size);
}
void* operator new[](std::size_t size) {
    return CountingOperatorNew::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountingOperatorNew::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountingOperatorNew::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return CountingOperatorNew::AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return CountingOperatorNew::AllocateAligned(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return CountingOperatorNew::AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return CountingOperatorNew::AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}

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
