// FishingSpotGroup: every fishing spot, whatever its kind.
#pragma once

#include "framework/ComponentGroupOf.h"
#include "game/model/FishingSpotComponent.h"

class FishingSpotGroup : public Corvel::ComponentGroupOf<FishingSpotGroup, FishingSpotComponent> {};
