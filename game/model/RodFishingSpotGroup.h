// RodFishingSpotGroup: every fishing spot, with its rod marker where it is a rod
// spot (data2 is null at the other spots, which the rod cycle skips).
#pragma once

#include "framework/ComponentGroupOf.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/RodFishingComponent.h"

class RodFishingSpotGroup
    : public Corvel::ComponentGroupOf<RodFishingSpotGroup, FishingSpotComponent,
                                      RodFishingComponent> {};
