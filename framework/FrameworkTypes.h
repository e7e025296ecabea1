// RegisterFrameworkTypes: the framework's types, one line each (FrameworkTypes.cpp), then
// the platform's. Components and groups of the framework number after those of the layer
// that called it: the game's components come first in the entity runtime.
#pragma once

#include "framework/TypeRegistrar.h"

namespace Corvel {

void RegisterFrameworkTypes(TypeRegistrar& types);

}  // namespace Corvel
