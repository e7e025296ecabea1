#include "framework/EntityComponent.h"

#include <cstddef>
#include <new>

#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace Corvel {

EntityComponent::EntityComponent() = default;

namespace {

// A new instance of the component's concrete type, made by the registry's copy. The copy
// is a most-derived object of the same type, so its IComponent part sits at the same
// offset as the original's: no cast by type name (which would cost an exception) needed.
std::unique_ptr<IComponent> CloneComponent(const IComponent& original) {
    const RegisteredType* type = TypeRegistry::Of(original);
    if (!type) return TypeRegistry::Clone(original);  // reports the unregistered type
    const void* whole = dynamic_cast<const void*>(&original);
    const std::ptrdiff_t offset =
        reinterpret_cast<const char*>(&original) - static_cast<const char*>(whole);
    auto* copy = static_cast<char*>(type->clone(whole));
    return std::unique_ptr<IComponent>(std::launder(reinterpret_cast<IComponent*>(copy + offset)));
}

}  // namespace

// Each copied component is a new instance of the same concrete type; a component whose
// type is not registered cannot be copied and leaves an empty element in its place, so
// that the copy's list still lines up with the original's.
EntityComponent::EntityComponent(const EntityComponent& other) : Behaviour(other) {
    components.reserve(other.components.size());
    for (const auto& component : other.components)
        components.push_back(component ? CloneComponent(*component) : nullptr);
}

EntityComponent::~EntityComponent() = default;

Entity* EntityComponent::ToEntity() {
    if (owner) return owner;
    entity = std::make_unique<Entity>();
    if (SceneObject* object = sceneObject()) {
        entity->sceneObject = object;
        entity->transform = &object->transform();
    }
    owner = entity.get();
    try {
        for (const auto& component : components) {
            if (!component) continue;
            owner->AddComponent(component.get());
            component->owner = owner;
        }
    } catch (...) {
        // An unregistered component type: no half-built entity is kept.
        for (const auto& component : components)
            if (component && component->owner == owner) component->owner = nullptr;
        owner = nullptr;
        entity.reset();
        throw;
    }
    return owner;
}

}  // namespace Corvel
