// FishShadowGroup: every fish shadow swimming in a stage.
#pragma once

#include "framework/ComponentGroupOf.h"
#include "game/model/FishShadowComponent.h"

class FishShadowGroup : public Corvel::ComponentGroupOf<FishShadowGroup, FishShadowComponent> {};
