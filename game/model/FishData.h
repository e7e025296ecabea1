// FishData: one kind of fish: what it weighs (slowing the rod), what it pays, its icon
// and the templates of the caught fish and of its shadow. Which kind it belongs to is
// told by GameStat.fishDatas.
#pragma once

#include <string>

#include "platform/content/DataAsset.h"

class Sprite;

namespace Corvel {
class EntityComponent;
}

class FishData : public DataAsset {
public:
    std::string fishName;
    float weight = 0.0f;
    int money = 0;
    Sprite* fishIcon = nullptr;
    Corvel::EntityComponent* getFishEffectPrefab = nullptr;
    Corvel::EntityComponent* fishShadowPrefab = nullptr;

    template <class V>
    void Fields(V& v) {
        v("fishName", fishName);
        v("weight", weight);
        v("money", money);
        v("fishIcon", fishIcon);
        v("getFishEffectPrefab", getFishEffectPrefab);
        v("fishShadowPrefab", fishShadowPrefab);
    }
};
