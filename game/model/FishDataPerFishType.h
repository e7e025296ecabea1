// FishDataPerFishType: which FishData asset belongs to a fish kind (GameStat.fishDatas).
#pragma once

#include "game/model/FishType.h"

class FishData;

struct FishDataPerFishType {
    FishType fishType = FishType::type1;
    FishData* fishData = nullptr;

    template <class V>
    void Fields(V& v) {
        v("fishType", fishType);
        v("fishData", fishData);
    }
};
