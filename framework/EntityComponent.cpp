#include "framework/EntityComponent.h"

#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"

namespace Corvel {

EntityComponent::EntityComponent() = default;

// Each copied component is a new instance of the same concrete type; a component whose
// type is not registered cannot be copied and leaves an empty element in its place, so
// that the copy's list still lines up with the original's.
EntityComponent::EntityComponent(const EntityComponent& other) : Behaviour(other) {
    components.reserve(other.components.size());
    for (const auto& component : other.components)
        components.push_back(component ? TypeRegistry::Clone<IComponent>(*component) : nullptr);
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
