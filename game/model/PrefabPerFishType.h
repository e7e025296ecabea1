// PrefabPerFishType: a fish kind with an entity template. Kept for authoring; the game
// itself does not read it.
#pragma once

#include "game/model/FishType.h"

namespace Corvel {
class EntityComponent;
}

struct PrefabPerFishType {
    FishType fishType = FishType::type1;
    Corvel::EntityComponent* prefab = nullptr;

    template <class V>
    void Fields(V& v) {
        v("fishType", fishType);
        v("prefab", prefab);
    }
};
