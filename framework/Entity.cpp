#include "framework/Entity.h"

#include <stdexcept>
#include <string>

#include "framework/ECSDefinition.h"
#include "platform/reflection/TypeName.h"

namespace Corvel {

Entity::Entity()
    : groupIds(static_cast<std::size_t>(ECSDefinition::groupNumbers), 0),
      components(static_cast<std::size_t>(ECSDefinition::TypeNumbers), nullptr) {}

void Entity::AddComponent(IComponent* component) {
    if (!component) return;
    const int id = ECSDefinition::GetComponentId(typeid(*component));
    if (static_cast<std::size_t>(id) >= components.size())
        throw std::logic_error("entity was built before ECSDefinition::Init; cannot add " +
                               ReadableTypeName(typeid(*component)));
    components[static_cast<std::size_t>(id)] = component;
    bits |= ECSDefinition::GetComponentBit(typeid(*component));
}

void Entity::RemoveComponent(IComponent* component) {
    if (!component) return;
    const int id = ECSDefinition::GetComponentId(typeid(*component));
    bits &= ~ECSDefinition::GetComponentBit(typeid(*component));
    if (static_cast<std::size_t>(id) < components.size())
        components[static_cast<std::size_t>(id)] = nullptr;
}

bool Entity::HasComponents(std::initializer_list<std::type_index> types) const {
    std::uint64_t target = 0;
    for (const auto& type : types) target |= ECSDefinition::GetComponentBit(type);
    return HasComponents(target);
}

bool Entity::HasComponents(const std::vector<std::type_index>& types) const {
    std::uint64_t target = 0;
    for (const auto& type : types) target |= ECSDefinition::GetComponentBit(type);
    return HasComponents(target);
}

IComponent* Entity::MissingSlot(int id, const std::type_info& type) {
    if (id < 0) ECSDefinition::ThrowUnregisteredComponent(type);
    return nullptr;
}

}  // namespace Corvel
