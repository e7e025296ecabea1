// EntityTable<T, Inline>: a fixed-length table of an entity (its component slots or its
// group view indices), sized once from the registry. Up to `Inline` entries live inside
// the entity itself, so that announcing or retiring it touches one allocation instead of
// three; a larger registry spills to the heap. Reads like a vector: [i], size(), begin().
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

namespace Corvel {

template <class T, std::size_t Inline>
class EntityTable {
public:
    EntityTable(std::size_t length, T fill) : count(length) {
        if (length > Inline) {
            heap = std::make_unique<T[]>(length);
            slots = heap.get();
        }
        std::fill_n(slots, length, fill);
    }
    EntityTable(const EntityTable&) = delete;
    EntityTable& operator=(const EntityTable&) = delete;

    T& operator[](std::size_t index) { return slots[index]; }
    const T& operator[](std::size_t index) const { return slots[index]; }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T* data() { return slots; }
    const T* data() const { return slots; }
    T* begin() { return slots; }
    T* end() { return slots + count; }
    const T* begin() const { return slots; }
    const T* end() const { return slots + count; }

private:
    T* slots = inlineSlots;
    std::size_t count;
    T inlineSlots[Inline] = {};
    std::unique_ptr<T[]> heap;
};

}  // namespace Corvel
