// GroupList: a compile-time list of component group types, in registration order, handed
// to ECSDefinition::Init<ComponentList<...>, GroupList<...>>().
#pragma once

namespace Corvel {

template <class... Ts>
struct GroupList {};

}  // namespace Corvel
