// SaveData: the player's progress record, persisted as one line of JSON under "GameSave"
// in the preference store. The Fields list below is the save format: member names and
// their order in the document. FromJson reads damaged or older documents as far as they
// go (see SaveJsonReader for the rules) and says what it could not read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/model/FishType.h"
#include "game/model/TutorialState.h"
#include "shell/ExistCharacterInfo.h"
#include "shell/NetFishingSpotData.h"
#include "shell/SerializableDictionary.h"
#include "shell/StageGetFishInfo.h"
#include "shell/StageLevelData.h"

class SaveData {
public:
    struct ReadResult;

    bool isInitial = true;
    int level = 0;
    int incomeLevel = 0;
    int humanLevel = 0;
    int rodLevel = 0;
    int money = 250;
    TutorialState tutorialState = TutorialState::AddHuman;
    SerializableDictionary<FishType, bool> GetFishStatus;
    std::vector<ExistCharacterInfo> existCharacterInfos;
    SerializableDictionary<int, std::vector<StageGetFishInfo>> stageGetFishInfos;
    std::vector<StageLevelData> stageLevelDatas;
    SerializableDictionary<int, bool> fishingSpotLockData;
    std::vector<NetFishingSpotData> netFishingSpotDatas;

    template <class V>
    void Fields(V& v) {
        v("isInitial", isInitial);
        v("level", level);
        v("incomeLevel", incomeLevel);
        v("humanLevel", humanLevel);
        v("rodLevel", rodLevel);
        v("money", money);
        v("tutorialState", tutorialState);
        v("GetFishStatus", GetFishStatus);
        v("existCharacterInfos", existCharacterInfos);
        v("stageGetFishInfos", stageGetFishInfos);
        v("stageLevelDatas", stageLevelDatas);
        v("fishingSpotLockData", fishingSpotLockData);
        v("netFishingSpotDatas", netFishingSpotDatas);
    }

    // One line, no indentation, members in declaration order.
    std::string ToJson() const;
    // The same text into `out`, replacing what it held; reusing one buffer from save to
    // save keeps saving from allocating.
    void WriteJson(std::string& out) const;
    // Never fails: what cannot be read takes the values of a new record, except that a
    // JSON object whose "isInitial" is missing or damaged reads as a played record.
    static ReadResult FromJson(std::string_view text);
};

struct SaveData::ReadResult {
    SaveData data;
    // The text is not a JSON object at all; `data` is a new record.
    bool unreadable = false;
    // One line per problem; empty for a sound document.
    std::vector<std::string> damage;

    bool Damaged() const { return unreadable || !damage.empty(); }
};
