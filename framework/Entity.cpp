// Entity: adding and removing a component finds its id and bit by the address of its
// type_info in a small open-addressed table, filled from the registry's hashed tables the
// first time a type comes by and dropped whenever the registry is rebuilt. Every type
// fits (the registry holds at most 64), so a probe always ends at the type or a free slot.
// Entities are built on the main thread, and so is the table.
#include "framework/Entity.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "framework/ECSDefinition.h"
#include "platform/reflection/TypeName.h"

namespace Corvel {

namespace {

struct CachedType {
    const std::type_info* type = nullptr;
    int id = -1;
    std::uint64_t bit = 0;
};

struct TypeCache {
    static constexpr std::size_t Size = 2 * ECSDefinition::MaxComponentTypes;
    std::uint64_t generation = 0;
    CachedType slots[Size];
};

TypeCache cache;

std::size_t HomeOf(const std::type_info& type) {
    return (reinterpret_cast<std::uintptr_t>(&type) >> 4) % TypeCache::Size;
}

// The first time a type comes by in this generation of the registry.
[[gnu::noinline]] const CachedType& Learn(const std::type_info& type) {
    if (cache.generation != ECSDefinition::generation) {
        cache = TypeCache{};
        cache.generation = ECSDefinition::generation;
    }
    for (std::size_t at = HomeOf(type);; at = (at + 1) % TypeCache::Size) {
        CachedType& slot = cache.slots[at];
        if (slot.type == &type) return slot;
        if (slot.type) continue;
        const int id = ECSDefinition::GetComponentId(type);  // throws for strangers
        slot = {&type, id, ECSDefinition::GetComponentBit(type)};
        return slot;
    }
}

// The type's id and bit; throws as the registry does for a type it does not know.
inline const CachedType& TypeOf(const std::type_info& type) {
    const CachedType& home = cache.slots[HomeOf(type)];
    if (home.type == &type && cache.generation == ECSDefinition::generation) return home;
    return Learn(type);
}

}  // namespace

Entity::Entity()
    : groupIds(static_cast<std::size_t>(ECSDefinition::groupNumbers), 0),
      components(static_cast<std::size_t>(ECSDefinition::TypeNumbers), nullptr) {}

void Entity::AddComponent(IComponent* component) {
    if (!component) return;
    const CachedType& type = TypeOf(typeid(*component));
    if (static_cast<std::size_t>(type.id) >= components.size())
        throw std::logic_error("entity was built before ECSDefinition::Init; cannot add " +
                               ReadableTypeName(typeid(*component)));
    components[static_cast<std::size_t>(type.id)] = component;
    bits |= type.bit;
}

void Entity::RemoveComponent(IComponent* component) {
    if (!component) return;
    const CachedType& type = TypeOf(typeid(*component));
    bits &= ~type.bit;
    if (static_cast<std::size_t>(type.id) < components.size())
        components[static_cast<std::size_t>(type.id)] = nullptr;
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
