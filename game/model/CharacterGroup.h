// CharacterGroup: every live fisherman.
#pragma once

#include "framework/ComponentGroupOf.h"
#include "game/model/CharacterComponent.h"

// Adds nothing of its own; the base does the grouping by CharacterComponent.
class CharacterGroup : public Corvel::ComponentGroupOf<CharacterGroup, CharacterComponent> {};
