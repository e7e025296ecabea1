// RoutineFramePool: intrusive free lists, one per 64-byte size class.
#include "platform/time/RoutineFramePool.h"

#include <new>
#include <utility>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Pooling = false;
#else
constexpr bool Pooling = true;
#endif
#else
constexpr bool Pooling = true;
#endif

struct FreeFrame {
    FreeFrame* next;
};

// The lists of one thread; what they hold goes back to the heap when the thread ends.
struct FreeLists {
    FreeFrame* heads[RoutineFramePool::Classes] = {};
    std::size_t count = 0;

    ~FreeLists() {
        for (FreeFrame*& head : heads)
            while (head) ::operator delete(std::exchange(head, head->next));
    }
};

thread_local FreeLists lists;

// The class of a frame of `size` bytes; Classes when it is too large to keep.
std::size_t ClassOf(std::size_t size) {
    const std::size_t index = size == 0 ? 0 : (size - 1) / RoutineFramePool::Granule;
    return index < RoutineFramePool::Classes ? index : RoutineFramePool::Classes;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!Pooling || c == Classes) return ::operator new(size);
    if (FreeFrame* frame = lists.heads[c]) {
        lists.heads[c] = frame->next;
        --lists.count;
        return frame;
    }
    // The whole class's size, so any frame of the class fits the block when it is reused.
    return ::operator new((c + 1) * Granule);
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = ClassOf(size);
    if (!Pooling || c == Classes) {
        ::operator delete(frame);
        return;
    }
    auto* node = static_cast<FreeFrame*>(frame);
    node->next = lists.heads[c];
    lists.heads[c] = node;
    ++lists.count;
}

bool RoutineFramePool::Enabled() {
    return Pooling;
}

std::size_t RoutineFramePool::FreeFrames() {
    return lists.count;
}
