// ComponentTypeId: the registry's id of one component type, kept in a per-type static so
// that reaching an entity's component of a type is one array index away. -1 until the
// type is registered (ECSDefinition::Init).
#pragma once

namespace Corvel {

template <class T>
struct ComponentTypeId {
    static inline int id = -1;
};

}  // namespace Corvel
