/*
 * Routes component memory by alignment: ordinary types go to the slab, over-aligned ones to the
 * global heap.
 */
#include "framework/IComponent.h"

#include "framework/ComponentSlab.h"

namespace Corvel {

IComponent::~IComponent() = default;

void* IComponent::operator new(std::size_t size) {
    return ComponentSlab::Allocate(size);
}

// The virtual destructor makes a delete through IComponent* pass the real type's size, so Release
// gets the size Allocate was given.
void IComponent::operator delete(void* memory, std::size_t size) noexcept {
    ComponentSlab::Release(memory, size);
}

void* IComponent::operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}

void IComponent::operator delete(void* memory, std::size_t size,
                                 std::align_val_t alignment) noexcept {
    ::operator delete(memory, size, alignment);
}

}  // namespace Corvel
