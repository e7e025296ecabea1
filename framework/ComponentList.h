// ComponentList: a compile-time list of component types, in registration order, handed to
// ECSDefinition::Init<ComponentList<...>, GroupList<...>>().
#pragma once

namespace Corvel {

template <class... Ts>
struct ComponentList {};

}  // namespace Corvel
