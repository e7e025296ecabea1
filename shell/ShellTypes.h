// ShellTypes: the shell's types for the content loader (the boot behaviour, the frame
// driver, the fade overlay), registered before those of the layers below.
#pragma once

#include "framework/TypeRegistrar.h"

// The shell's types, then the game's, the framework's and the platform's.
void RegisterShellTypes(Corvel::TypeRegistrar& types);
// Every layer's types, the entity runtime's list of components and groups, and the
// layers: what a program that loads content calls first.
void RegisterAllTypes();
