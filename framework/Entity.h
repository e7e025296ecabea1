// Entity: a scene object together with a fixed table of its components, one slot per
// registered component type, the index of its view in each group it belongs to, and the
// bits of the component types it has. Entities are built by EntityComponent::ToEntity;
// the group bookkeeping is written by the chunks of the entity manager. Reaching a
// component by type is one array index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "framework/ComponentTypeId.h"
#include "framework/EntityTable.h"
#include "framework/IComponent.h"

class SceneObject;
class Transform;

namespace Corvel {

class Entity {
public:
    // Sizes the tables from the registry, which must have been initialised.
    Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Declared with what announcing and retiring read first, so that it shares a cache
    // line: the bits, then the view indices, then the component slots.
    std::uint64_t bits = 0;
    EntityTable<int, 16> groupIds;
    EntityTable<IComponent*, 16> components;
    SceneObject* sceneObject = nullptr;
    Transform* transform = nullptr;

    // Puts the component into the slot of its concrete type, replacing what was there.
    // Neither sets the component's owner nor tells the entity manager. Null is ignored.
    void AddComponent(IComponent* component);
    // Empties the slot of the component's type and clears its bit.
    void RemoveComponent(IComponent* component);

    // The component of type T, or nullptr. Throws std::out_of_range for an unregistered T.
    template <class T>
    T* GetComponent() const {
        static_assert(std::is_base_of_v<IComponent, T>, "T must be a component type");
        const auto index = static_cast<std::size_t>(ComponentTypeId<std::remove_cv_t<T>>::id);
        if (index < components.size()) return static_cast<T*>(components[index]);
        return static_cast<T*>(MissingSlot(ComponentTypeId<std::remove_cv_t<T>>::id, typeid(T)));
    }

    // True when every bit of targetbits is set; zero asks for nothing and gives true.
    bool HasComponents(std::uint64_t targetbits) const { return (targetbits & ~bits) == 0; }
    bool HasComponents(std::initializer_list<std::type_index> types) const;
    bool HasComponents(const std::vector<std::type_index>& types) const;
    template <class... Ts>
    bool HasComponents() const {
        return HasComponents({std::type_index(typeid(Ts))...});
    }

private:
    // An entity built before the registry existed has no slots; an unregistered type throws.
    static IComponent* MissingSlot(int id, const std::type_info& type);
};

}  // namespace Corvel
