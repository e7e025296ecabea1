// BigRodFishingSpotGroup: every fishing spot, with its big rod where it has one
// (data2 is null at the other spots).
#pragma once

#include "framework/ComponentGroupOf.h"
#include "game/model/BigRodFishingComponent.h"
#include "game/model/FishingSpotComponent.h"

class BigRodFishingSpotGroup
    : public Corvel::ComponentGroupOf<BigRodFishingSpotGroup, FishingSpotComponent,
                                      BigRodFishingComponent> {};
