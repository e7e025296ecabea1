// RegisterGameTypes: the game's components, groups, data assets and behaviours, one line
// each (GameTypes.cpp), then the framework's and the platform's. The order of the lines is
// the entity runtime's: the game's components take ids 0-11 and its groups slots 0-7, the
// framework's follow.
#pragma once

#include "framework/TypeRegistrar.h"

void RegisterGameTypes(Corvel::TypeRegistrar& types);
