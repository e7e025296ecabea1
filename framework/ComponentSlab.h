// ComponentSlab: where components live. Each size class (sizes rounded up to 8 bytes, up
// to MaxSize) has its own big blocks, so components made one after the other sit next to
// each other and a group visit walks them in order, without the allocator's headers in
// between. Each block marks its free slots in a bitmap and the lowest free slot is used
// first, so reuse keeps address order where a free list would scramble it. Blocks are kept
// for the life of the process. Larger or over-aligned components, and sanitizer builds (so
// that misuse is still caught), use the global allocator.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Corvel {

class ComponentSlab {
public:
    static constexpr std::size_t Granule = 8;
    static constexpr std::size_t MaxSize = 256;

    // Memory for one object of `size` bytes, aligned for any type of that size up to the
    // default new alignment.
    static void* Allocate(std::size_t size);
    // Gives back memory from Allocate; `size` must be the size it was asked for.
    static void Release(void* memory, std::size_t size) noexcept;
    // False when every size goes to the global allocator (sanitizer builds).
    static bool Pooling();
    // How many times Allocate handed out a slot of a slab since the start (what the
    // benchmarks count beside the global operator new, which the rest goes through).
    static std::uint64_t SlabAllocations();
};

}  // namespace Corvel
