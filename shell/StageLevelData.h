// StageLevelData: one stage's level and whether the player has been there, in the save
// record.
#pragma once

class StageLevelData {
public:
    int ID = 0;
    int level = 0;
    bool isVisited = false;

    StageLevelData() = default;
    StageLevelData(int ID, int level, bool isVisited)
        : ID(ID), level(level), isVisited(isVisited) {}

    bool operator==(const StageLevelData&) const = default;

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("level", level);
        v("isVisited", isVisited);
    }
};
