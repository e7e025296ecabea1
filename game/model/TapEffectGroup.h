// TapEffectGroup: every tap ripple being animated.
#pragma once

#include "framework/ComponentGroupOf.h"
#include "game/model/TapEffectComponent.h"

class TapEffectGroup : public Corvel::ComponentGroupOf<TapEffectGroup, TapEffectComponent> {};
