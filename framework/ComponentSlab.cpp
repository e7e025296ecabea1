#include "framework/ComponentSlab.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define CORVEL_SLAB_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVEL_SLAB_OFF 1
#endif
#endif

namespace Corvel {

namespace {

std::atomic<std::uint64_t> slabAllocations{0};

#ifndef CORVEL_SLAB_OFF
// Blocks are aligned to their size, so a slot finds its block's header by masking.
constexpr std::size_t BlockBytes = std::size_t{1} << 16;
constexpr std::size_t MaxSlots = BlockBytes / ComponentSlab::Granule;
constexpr std::size_t ClassCount = ComponentSlab::MaxSize / ComponentSlab::Granule;

// The head of a block: a bit per free slot. The lowest free slot is always handed out
// first, so components made after others were freed still come in address order, as they
// would from a fresh block, instead of in the scrambled order of a free list.
struct Block {
    std::uint32_t indexInClass;
    std::uint32_t freeSlots;
    std::uint32_t slotCount;
    std::uint32_t firstWord;  // no free slot below this word
    std::uint64_t freeBits[MaxSlots / 64];
};
constexpr std::size_t SlotsOffset = (sizeof(Block) + 15) / 16 * 16;

struct SizeClass {
    std::vector<Block*> blocks;
    std::size_t firstBlock = 0;  // no free slot in the blocks before this one
};

struct Slabs {
    std::mutex lock;
    SizeClass classes[ClassCount];
};

// Never destroyed: components of static objects may be freed after main returns.
Slabs& TheSlabs() {
    static Slabs* slabs = new Slabs();
    return *slabs;
}

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / ComponentSlab::Granule;
}
std::size_t StepOf(std::size_t sizeClass) {
    return (sizeClass + 1) * ComponentSlab::Granule;
}
std::byte* SlotsOf(Block* block) {
    return reinterpret_cast<std::byte*>(block) + SlotsOffset;
}

Block* NewBlock(SizeClass& c, std::size_t step) {
    c.blocks.reserve(c.blocks.size() + 1);
    void* memory = ::operator new (BlockBytes, std::align_val_t{BlockBytes});
    auto* block = ::new (memory) Block{};
    block->indexInClass = static_cast<std::uint32_t>(c.blocks.size());
    block->slotCount = static_cast<std::uint32_t>((BlockBytes - SlotsOffset) / step);
    block->freeSlots = block->slotCount;
    for (std::uint32_t i = 0; i < block->slotCount; ++i)
        block->freeBits[i / 64] |= std::uint64_t{1} << (i % 64);
    c.blocks.push_back(block);
    return block;
}

void* TakeLowest(Block* block, std::size_t step) {
    std::uint32_t word = block->firstWord;
    while (block->freeBits[word] == 0) ++word;
    block->firstWord = word;
    const auto bit = static_cast<std::uint32_t>(std::countr_zero(block->freeBits[word]));
    block->freeBits[word] &= block->freeBits[word] - 1;
    --block->freeSlots;
    return SlotsOf(block) + (std::size_t{word} * 64 + bit) * step;
}
#endif

}  // namespace

std::uint64_t ComponentSlab::SlabAllocations() {
    return slabAllocations.load(std::memory_order_relaxed);
}

bool ComponentSlab::Pooling() {
#ifdef CORVEL_SLAB_OFF
    return false;
#else
    return true;
#endif
}

void* ComponentSlab::Allocate(std::size_t size) {
#ifndef CORVEL_SLAB_OFF
    if (size <= MaxSize) {
        Slabs& slabs = TheSlabs();
        const std::lock_guard<std::mutex> hold(slabs.lock);
        const std::size_t sizeClass = ClassOf(size);
        SizeClass& c = slabs.classes[sizeClass];
        while (c.firstBlock < c.blocks.size() && c.blocks[c.firstBlock]->freeSlots == 0)
            ++c.firstBlock;
        Block* block = c.firstBlock < c.blocks.size() ? c.blocks[c.firstBlock]
                                                      : NewBlock(c, StepOf(sizeClass));
        slabAllocations.fetch_add(1, std::memory_order_relaxed);
        return TakeLowest(block, StepOf(sizeClass));
    }
#endif
    return ::operator new(size);
}

void ComponentSlab::Release(void* memory, std::size_t size) noexcept {
    if (!memory) return;
#ifndef CORVEL_SLAB_OFF
    if (size <= MaxSize) {
        Slabs& slabs = TheSlabs();
        const std::lock_guard<std::mutex> hold(slabs.lock);
        const std::size_t sizeClass = ClassOf(size);
        auto* block = reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(memory) &
                                               ~std::uintptr_t{BlockBytes - 1});
        const std::size_t slot =
            static_cast<std::size_t>(static_cast<std::byte*>(memory) - SlotsOf(block)) /
            StepOf(sizeClass);
        block->freeBits[slot / 64] |= std::uint64_t{1} << (slot % 64);
        ++block->freeSlots;
        if (slot / 64 < block->firstWord) block->firstWord = static_cast<std::uint32_t>(slot / 64);
        SizeClass& c = slabs.classes[sizeClass];
        if (block->indexInClass < c.firstBlock) c.firstBlock = block->indexInClass;
        return;
    }
#endif
    ::operator delete(memory, size);
}

}  // namespace Corvel
