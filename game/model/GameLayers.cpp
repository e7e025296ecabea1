// GameLayers: defining the content's layer names, once, in their fixed order.
#include "game/model/GameLayers.h"

#include "platform/scene/Layers.h"

void GameLayers::Define() {
    for (std::string_view name : names) Layers::Define(name);
}
