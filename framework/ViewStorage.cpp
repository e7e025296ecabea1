/*
 * Creates, moves and destroys views whose type is known only through stored function pointers.
 * Append fills the tail block, opens the next when it is full, and advances tailOffset and count
 * together, because operator[] finds a view from its index alone. Clear, which the destructor also
 * runs, returns the storage to a state Append can start from again.
 */
#include "framework/ViewStorage.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Corvel {

ViewStorage::ViewStorage(ViewStorage&& other) noexcept
    : viewType(other.viewType),
      elementSize(other.elementSize),
      alignment(other.alignment),
      groupOffset(other.groupOffset),
      construct(other.construct),
      destroy(other.destroy),
      initView(other.initView),
      activeWords(std::move(other.activeWords)),
      count(std::exchange(other.count, 0)),
      tailBlock(std::exchange(other.tailBlock, 0)),
      tailOffset(std::exchange(other.tailOffset, 0)) {
    // Nulling the source's pointers makes its own Clear stop at the first block, so the views are
    // destroyed once.
    for (int b = 0; b < MaxBlocks; ++b) blocks[b] = std::exchange(other.blocks[b], nullptr);
}

ViewStorage::~ViewStorage() {
    Clear();
}

ComponentGroup* ViewStorage::Append() {
    if (tailOffset == BlockCapacity(tailBlock)) {
        if (tailBlock + 1 >= MaxBlocks) throw std::length_error("too many views in a chunk");
        ++tailBlock;
        tailOffset = 0;
    }
    // With count 64, 64 >> 6 is 1, so a second word is added before SetActive writes to it.
    if (activeWords.size() <= static_cast<std::size_t>(count >> 6)) activeWords.push_back(0);
    if (!blocks[tailBlock]) {
        const std::size_t bytes = elementSize * static_cast<std::size_t>(BlockCapacity(tailBlock));
        blocks[tailBlock] =
            static_cast<std::byte*>(::operator new (bytes, std::align_val_t{alignment}));
    }
    std::byte* at = blocks[tailBlock] + static_cast<std::size_t>(tailOffset) * elementSize;
    ComponentGroup* view = construct(at);
    groupOffset = reinterpret_cast<std::byte*>(view) - at;
    ++tailOffset;
    SetActive(static_cast<std::size_t>(count), true);
    ++count;
    return view;
}

void ViewStorage::Clear() {
    int left = count;
    for (int b = 0; b < MaxBlocks && blocks[b]; ++b) {
        // Only constructed views are destroyed: 100 views give 64 in block 0 and 36 in block 1.
        const int used = std::min(BlockCapacity(b), left);
        for (int k = 0; k < used; ++k)
            destroy(blocks[b] + static_cast<std::size_t>(k) * elementSize);
        left -= used;
        ::operator delete (static_cast<void*>(blocks[b]), std::align_val_t{alignment});
        blocks[b] = nullptr;
    }
    activeWords.clear();
    count = 0;
    tailBlock = 0;
    tailOffset = 0;
}

}  // namespace Corvel
