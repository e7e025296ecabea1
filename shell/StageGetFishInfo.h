// StageGetFishInfo: the catches of one fish type in one stage, in the save record.
#pragma once

#include "game/model/FishType.h"

class StageGetFishInfo {
public:
    FishType fishType{};
    int currentGetNumbers = 0;

    StageGetFishInfo() = default;
    StageGetFishInfo(FishType fishType, int currentGetNumbers)
        : fishType(fishType), currentGetNumbers(currentGetNumbers) {}

    bool operator==(const StageGetFishInfo&) const = default;

    template <class V>
    void Fields(V& v) {
        v("fishType", fishType);
        v("currentGetNumbers", currentGetNumbers);
    }
};
