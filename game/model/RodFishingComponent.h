// RodFishingComponent: marks a fishing spot as a rod spot. No data: the rod state lives on
// each fisherman's FishingRod.
#pragma once

#include "framework/IComponent.h"

class RodFishingComponent : public Corvel::IComponent {};
