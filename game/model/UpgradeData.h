// UpgradeData: the price of one kind of upgrade: where it starts, how it grows per
// purchase and its cap (negative: none). `currentMoney` is the live price, kept on the
// shared asset and rebuilt from the saved purchase count at load.
#pragma once

#include <vector>

#include "game/model/ConsumeData.h"
#include "platform/content/DataAsset.h"

class UpgradeData : public DataAsset {
public:
    int initMoney = 0;
    std::vector<ConsumeData> consumeDatas;
    int limitMoney = -1;
    int currentMoney = 0;

    template <class V>
    void Fields(V& v) {
        v("initMoney", initMoney);
        v("consumeDatas", consumeDatas);
        v("limitMoney", limitMoney);
        v("currentMoney", currentMoney);
    }
};
