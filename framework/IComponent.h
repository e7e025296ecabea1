// IComponent: the interface of every component. Components are plain data records that
// carry no behaviour; the one thing they share is the entity they belong to. A copy (a
// template being instantiated) belongs to no entity until its own entity is built.
// Components come from ComponentSlab, so that those of one type made in order lie side by
// side and visiting a group reads them as a stream.
#pragma once

#include <cstddef>
#include <new>

namespace Corvel {

class Entity;

class IComponent {
public:
    IComponent() = default;
    IComponent(const IComponent&) {}
    IComponent& operator=(const IComponent&) { return *this; }
    virtual ~IComponent();

    // Components list their authored fields; the owner is runtime state, not authored.
    template <class V>
    void Fields(V&) {}

    Entity* owner = nullptr;

    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;
    // Over-aligned components skip the slab.
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* memory, std::size_t size,
                                std::align_val_t alignment) noexcept;
};

}  // namespace Corvel
