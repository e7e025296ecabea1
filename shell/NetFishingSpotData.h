// NetFishingSpotData: the haul count of one net fishing spot, in the save record.
#pragma once

class NetFishingSpotData {
public:
    int ID = 0;
    int getCount = 0;

    NetFishingSpotData() = default;
    NetFishingSpotData(int ID, int getCount) : ID(ID), getCount(getCount) {}

    bool operator==(const NetFishingSpotData&) const = default;

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("getCount", getCount);
    }
};
