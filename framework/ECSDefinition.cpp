/*
 * Runs a stored registration callback to number component and group types in the order they
 * arrive. Init empties the tables, then the callback's Registrar calls reach AddComponentType and
 * AddGroupType. These fill the hash maps behind the type_index lookups and write the same numbers
 * into the per-type statics behind the typed lookups, so the two forms agree.
 */
#include "framework/ECSDefinition.h"

#include <stdexcept>
#include <utility>

#include "platform/reflection/TypeName.h"

namespace Corvel {

void ECSDefinition::SetRegistration(Registration fn) {
    registration = std::move(fn);
}

void ECSDefinition::Init() {
    if (initialized) return;
    // Set before the callback runs, so an Init called from inside it returns at once instead of
    // clearing half-filled tables.
    initialized = true;
    ClearTables();
    try {
        Registrar registrar;
        if (registration) registration(registrar);
    } catch (...) {
        // Types registered before the throw already hold ids in their statics, so these are reset
        // along with the maps.
        ClearTables();
        initialized = false;
        throw;
    }
}

void ECSDefinition::ClearTables() {
    // Entity.cpp compares this number with its cached one, so ids learned from the old tables stop
    // matching.
    ++generation;
    for (int* value : typeStatics) *value = -1;
    typeStatics.clear();
    entityIdTable.clear();
    entityBitTable.clear();
    groupIdSlotTable.clear();
    groupTypes.clear();
    TypeNumbers = 0;
    groupNumbers = 0;
}

void ECSDefinition::AddComponentType(std::type_index type, int* idSlot) {
    if (entityIdTable.count(type))
        throw std::logic_error("component type " + ReadableTypeName(type) + " is registered twice");
    if (TypeNumbers >= MaxComponentTypes)
        throw std::length_error("cannot register component type " + ReadableTypeName(type) +
                                ": at most 64 component types fit the 64-bit component bits");
    const int id = TypeNumbers;
    typeStatics.push_back(idSlot);
    entityIdTable.emplace(type, id);
    // The limit check keeps id within 0 to 63, so the shift stays in range: id 3 gives bit 8.
    entityBitTable.emplace(type, std::uint64_t{1} << id);
    *idSlot = id;
    ++TypeNumbers;
}

void ECSDefinition::AddGroupType(std::type_index type, int* slot, ChunkFactory factory) {
    if (groupIdSlotTable.count(type))
        throw std::logic_error("group type " + ReadableTypeName(type) + " is registered twice");
    // Equals the type's position in groupTypes. Groups get no bit, so no limit applies here.
    const int index = groupNumbers;
    typeStatics.push_back(slot);
    groupIdSlotTable.emplace(type, index);
    groupTypes.push_back(GroupType{type, factory});
    *slot = index;
    ++groupNumbers;
}

int ECSDefinition::GetComponentId(std::type_index type) {
    auto it = entityIdTable.find(type);
    if (it == entityIdTable.end()) ThrowUnregisteredComponent(type);
    return it->second;
}

std::uint64_t ECSDefinition::GetComponentBit(std::type_index type) {
    auto it = entityBitTable.find(type);
    if (it == entityBitTable.end()) ThrowUnregisteredComponent(type);
    return it->second;
}

int ECSDefinition::GetComponentGroupIDSlot(std::type_index type) {
    auto it = groupIdSlotTable.find(type);
    if (it == groupIdSlotTable.end()) ThrowUnregisteredGroup(type);
    return it->second;
}

void ECSDefinition::ThrowUnregisteredComponent(std::type_index type) {
    throw std::out_of_range("component type " + ReadableTypeName(type) +
                            " is not registered in ECSDefinition");
}

void ECSDefinition::ThrowUnregisteredGroup(std::type_index type) {
    throw std::out_of_range("group type " + ReadableTypeName(type) +
                            " is not registered in ECSDefinition");
}

}  // namespace Corvel
