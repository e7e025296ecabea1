// ViewStorage: where a chunk keeps its views, by value and contiguous, so that visiting a
// group walks memory in order. Views live in blocks that double in size (64, 128, 256,
// ...) and never move, so a view's address is stable for the life of the chunk and a
// visit may go on while views are appended. A bit per view says whether it is active;
// visits walk the set bits, so retired views cost neither a load nor a mispredicted
// branch. Indexing reads like the plain list of views it replaces: groups[i], size().
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <typeinfo>
#include <vector>

#include "framework/ComponentGroup.h"

namespace Corvel {

class Entity;

class ViewStorage {
public:
    static constexpr int FirstBlockSize = 64;  // a multiple of 64: a bit word never spans blocks
    static constexpr int MaxBlocks = 25;       // room for more than 2^31 views

    // The views of the concrete group type T.
    template <class T>
    static ViewStorage Of() {
        return ViewStorage(typeid(T), sizeof(T), alignof(T), &ConstructAs<T>, &DestroyAs<T>,
                           &InitAs<T>);
    }
    ViewStorage(ViewStorage&& other) noexcept;
    ViewStorage(const ViewStorage&) = delete;
    ViewStorage& operator=(const ViewStorage&) = delete;
    ~ViewStorage();

    std::size_t size() const { return static_cast<std::size_t>(count); }
    bool empty() const { return count == 0; }
    // The view at a view index below size().
    ComponentGroup* operator[](std::size_t index) const {
        const std::size_t q = (index >> 6) + 1;
        const int block = std::bit_width(q) - 1;
        const std::size_t offset = index - ((((std::size_t{1} << block)) - 1) << 6);
        return AsGroup(blocks[block] + offset * elementSize);
    }

    // Constructs a new default view after the last one, active.
    ComponentGroup* Append();
    // Destroys every view.
    void Clear();

    bool IsActive(std::size_t index) const {
        return (activeWords[index >> 6] >> (index & 63)) & 1u;
    }
    void SetActive(std::size_t index, bool active) {
        const std::uint64_t bit = std::uint64_t{1} << (index & 63);
        if (active)
            activeWords[index >> 6] |= bit;
        else
            activeWords[index >> 6] &= ~bit;
    }
    std::uint64_t ActiveWord(std::size_t word) const { return activeWords[word]; }

    // The view's Init, called without a virtual dispatch: every view here is exactly the
    // stored type, and a view being reused need not be read before it is refilled.
    void InitView(ComponentGroup& view, Entity* entity) const { initView(view, entity); }

    const std::type_info& ViewType() const { return *viewType; }
    static constexpr int BlockCapacity(int block) { return FirstBlockSize << block; }
    // The first view of a block as the concrete type; valid for allocated blocks.
    template <class T>
    T* Block(int block) const {
        return std::launder(reinterpret_cast<T*>(blocks[block]));
    }

private:
    using Construct = ComponentGroup* (*)(std::byte*);
    using Destroy = void (*)(std::byte*);
    using InitFn = void (*)(ComponentGroup&, Entity*);

    ViewStorage(const std::type_info& type, std::size_t size, std::size_t align,
                Construct construct, Destroy destroy, InitFn init)
        : viewType(&type),
          elementSize(size),
          alignment(align),
          construct(construct),
          destroy(destroy),
          initView(init) {}

    template <class T>
    static ComponentGroup* ConstructAs(std::byte* at) {
        return ::new (static_cast<void*>(at)) T();
    }
    template <class T>
    static void InitAs(ComponentGroup& view, Entity* entity) {
        static_cast<T&>(view).T::Init(entity);
    }
    template <class T>
    static void DestroyAs(std::byte* at) {
        std::launder(reinterpret_cast<T*>(at))->~T();
    }
    ComponentGroup* AsGroup(std::byte* at) const {
        return std::launder(reinterpret_cast<ComponentGroup*>(at + groupOffset));
    }

    const std::type_info* viewType;
    std::size_t elementSize;
    std::size_t alignment;
    std::ptrdiff_t groupOffset = 0;  // where the ComponentGroup sits inside a view
    Construct construct;
    Destroy destroy;
    InitFn initView;
    std::byte* blocks[MaxBlocks] = {};
    std::vector<std::uint64_t> activeWords;
    int count = 0;
    int tailBlock = 0;
    int tailOffset = 0;
};

}  // namespace Corvel
