#include "framework/ComponentSlab.h"

#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define CORVEL_SLAB_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVEL_SLAB_OFF 1
#endif
#endif

namespace Corvel {

namespace {

#ifndef CORVEL_SLAB_OFF
constexpr std::size_t BlockBytes = std::size_t{1} << 16;
constexpr std::size_t ClassCount = ComponentSlab::MaxSize / ComponentSlab::Granule;

struct FreeSlot {
    FreeSlot* next;
};

// One size class: the free list, then the unused tail of its newest block.
struct SizeClass {
    FreeSlot* free = nullptr;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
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
    return (size == 0 ? 0 : (size - 1) / ComponentSlab::Granule);
}
#endif

}  // namespace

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
        SizeClass& c = slabs.classes[ClassOf(size)];
        if (c.free) {
            FreeSlot* slot = c.free;
            c.free = slot->next;
            return slot;
        }
        const std::size_t step = (ClassOf(size) + 1) * Granule;
        if (c.next == nullptr || static_cast<std::size_t>(c.end - c.next) < step) {
            // The rest of the old block is dropped; it is less than one slot.
            c.next = static_cast<std::byte*>(::operator new(BlockBytes));
            c.end = c.next + BlockBytes;
        }
        void* memory = c.next;
        c.next += step;
        return memory;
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
        SizeClass& c = slabs.classes[ClassOf(size)];
        c.free = ::new (memory) FreeSlot{c.free};
        return;
    }
#endif
    ::operator delete(memory, size);
}

}  // namespace Corvel
