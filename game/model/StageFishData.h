// StageFishData: one fish kind of a stage with its catch target, authored inline in the
// stage's list. `currentNumbers` is runtime progress, saved per stage.
#pragma once

#include "game/model/FishType.h"

struct StageFishData {
    FishType fishType = FishType::type1;
    int maxGetNumbers = 0;
    int shadowNumbers = 0;
    int currentNumbers = 0;

    template <class V>
    void Fields(V& v) {
        v("fishType", fishType);
        v("maxGetNumbers", maxGetNumbers);
        v("shadowNumbers", shadowNumbers);
        v("currentNumbers", currentNumbers);
    }
};
