// IComponent: the interface of every component. Components are plain data records that
// carry no behaviour; the one thing they share is the entity they belong to. A copy (a
// template being instantiated) belongs to no entity until its own entity is built.
#pragma once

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
};

}  // namespace Corvel
