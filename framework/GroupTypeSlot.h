// GroupTypeSlot: the registry's slot of one component group type, kept in a per-type
// static so that finding a group's chunk is one array index away. -1 until the type is
// registered (ECSDefinition::Init).
#pragma once

namespace Corvel {

template <class T>
struct GroupTypeSlot {
    static inline int slot = -1;
};

}  // namespace Corvel
