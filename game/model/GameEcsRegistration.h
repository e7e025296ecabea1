// GameEcsRegistration: the program's one registration list of component types and group
// types, in their declaration order: ids 0-14 and slots 0-9. The shell calls
// RegisterGameEcsTypes before ECSDefinition::Init; nothing stores the numbers, but keeping
// one fixed order keeps every run and every test alike.
#pragma once

#include "framework/ECSDefinition.h"

// Hands the list to ECSDefinition::SetRegistration; Init then builds the tables.
void RegisterGameEcsTypes();
// The list itself, for a registrar (tests build registries from it directly).
void RegisterGameEcsList(Corvel::ECSDefinition::Registrar& registrar);
