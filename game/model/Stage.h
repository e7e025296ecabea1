// Stage: one area of a level: its neighbours for travel, its water rectangle (centre,
// half-extents along x and z), its growth steps and its fish kinds with their targets.
// `isVisited`, `currentLevel` and the fish counts are saved; `isActive` and `isClear`
// are rebuilt at start.
#pragma once

#include <vector>

#include "game/model/AreaLevelInfo.h"
#include "game/model/StageFishData.h"
#include "platform/scene/Behaviour.h"

class Transform;

class Stage : public Behaviour {
public:
    int ID = 0;
    bool isActive = false;
    bool isVisited = false;
    Stage* leftStage = nullptr;
    Stage* rightStage = nullptr;
    Transform* pivotTransform = nullptr;
    float length = 0.0f;  // half-extent along world z
    float width = 0.0f;   // half-extent along world x
    std::vector<AreaLevelInfo> areaLevelInfos;
    std::vector<StageFishData> stageFishDatas;
    bool isClear = false;
    int currentLevel = 0;

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("isActive", isActive);
        v("isVisited", isVisited);
        v("leftStage", leftStage);
        v("rightStage", rightStage);
        v("pivotTransform", pivotTransform);
        v("length", length);
        v("width", width);
        v("areaLevelInfos", areaLevelInfos);
        v("stageFishDatas", stageFishDatas);
        v("isClear", isClear);
        v("currentLevel", currentLevel);
    }

    // The growth step `currentLevel` names, held to the list: past the end it is the last
    // entry, below zero the first; nullptr when the stage has no steps.
    AreaLevelInfo* CurrentAreaLevelInfo();
    int CurrentAreaLevelIndex() const;
};
