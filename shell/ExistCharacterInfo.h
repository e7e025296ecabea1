// ExistCharacterInfo: one fisherman on the field in the save record: his level (index
// into the character templates) and the ID of the fishing spot he works at, -1 when he
// stands on the merge area.
#pragma once

class ExistCharacterInfo {
public:
    int level = -1;
    int targetSpotID = -1;

    ExistCharacterInfo() = default;
    ExistCharacterInfo(int level, int targetSpotID) : level(level), targetSpotID(targetSpotID) {}

    bool operator==(const ExistCharacterInfo&) const = default;

    template <class V>
    void Fields(V& v) {
        v("level", level);
        v("targetSpotID", targetSpotID);
    }
};
