// NetFishingSpotGroup: every fishing spot, with its net where it has one
// (data2 is null at the other spots, which the net cycle skips).
#pragma once

#include "framework/ComponentGroupOf.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/NetFishingComponent.h"

class NetFishingSpotGroup
    : public Corvel::ComponentGroupOf<NetFishingSpotGroup, FishingSpotComponent,
                                      NetFishingComponent> {};
