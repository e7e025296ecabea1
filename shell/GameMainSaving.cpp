// GameMain's save handlers: they keep the save record in step with the game. They are
// subscribed after every system, so they see the state the systems have just made. Each
// one changes the record and calls Save; the record goes to storage once, at the end of
// the frame, however many of them ran in it.
#include <algorithm>

#include "framework/Entity.h"
#include "framework/GameEvent.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/Level.h"
#include "game/model/MergeableType.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/NetFishingSpotGroup.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/ObjectLockGroup.h"
#include "game/model/ResourcesData.h"
#include "game/model/Stage.h"
#include "shell/GameMain.h"
#include "shell/Singleton.h"

void GameMain::SetupEvents() {
    auto& events = *masterSystem->gameEvent;
    events.onChangedCharactersCondition.Subscribe(this, &GameMain::SaveExistCharacter);
    events.onStageLevelup.Subscribe(this, &GameMain::SaveStageLevel);
    events.onVisitedStage.Subscribe(this, &GameMain::SaveStageLevel);
    events.onGetFishStage.Subscribe(this, &GameMain::SaveStageFishData);
    events.onUnlockObject.Subscribe(this, &GameMain::SaveFishingSpotLockData);
    events.onStartUnlockObject.Subscribe(this, &GameMain::InitializeFishingSpotLockData);
    events.onUnlockObjectByMoney.Subscribe(this, &GameMain::SaveUnlockPayment);
    events.onFinishedNetReturnMovement.Subscribe(this, &GameMain::SaveNetFishingSpotData);
    events.onChangedProgress.Subscribe(this, &GameMain::SaveProgress);
    events.onChangedTutorial.Subscribe(this, &GameMain::SaveTutorialState);
    events.onGetNewFish.Subscribe(this, &GameMain::SaveFishStatus);
    events.onNextLevelButtonPushed.Subscribe(this, &GameMain::SaveNextLevel);
}

// The tutorial's step is kept equal in GameStat and in the record.
void GameMain::SaveTutorialState() {
    Singleton::instance->saveData.tutorialState = gameStat.currentTutorial;
    Singleton::instance->Save();
}

// The money and the purchase counts live in GameStat while the game runs; the record
// takes them whenever one changes.
void GameMain::SaveProgress() {
    auto& save = Singleton::instance->saveData;
    save.money = gameStat.currentMoney;
    save.humanLevel = gameStat.humanLevel;
    save.incomeLevel = gameStat.incomeLevel;
    save.rodLevel = gameStat.rodLevel;
    Singleton::instance->Save();
}

// A kind once seen stays seen: its panel is never shown again, even after a restart.
void GameMain::SaveFishStatus(FishType fishType) {
    Singleton::instance->saveData.GetFishStatus.AddHash(fishType, true);
    Singleton::instance->Save();
}

void GameMain::SaveExistCharacter() {
    auto& save = Singleton::instance->saveData;
    const ResourcesData* resources = Singleton::instance->resourceData;
    save.existCharacterInfos.clear();
    for (CharacterComponent* character : gameStat.characterComponents) {
        int level = -1;
        if (resources) {
            const auto& types = resources->mergeableTypes;
            auto it = std::find(types.begin(), types.end(), character->characterType);
            if (it != types.end()) level = static_cast<int>(it - types.begin());
        }
        // A fisherman of no level could not be restored, and the next start would take
        // the entry for damage: he is left out.
        if (level < 0) continue;
        // Once the record has moved on, the old level's spots mean nothing to it: a walk or
        // a merge that ends during the fade leaves him on the merge area, as the move said.
        const FishingSpotComponent* spot = leavingLevel ? nullptr : character->currentFishingSpot;
        int spotID = spot ? spot->ID : -1;
        save.existCharacterInfos.emplace_back(level, spotID);
    }
    // Those who found no place at this start are kept for a later one.
    save.existCharacterInfos.insert(save.existCharacterInfos.end(), waitingCharacters.begin(),
                                    waitingCharacters.end());
    Singleton::instance->Save();
}

void GameMain::SaveStageLevel(Stage* stage) {
    if (leavingLevel) return;
    auto& records = Singleton::instance->saveData.stageLevelDatas;
    auto it = std::find_if(records.begin(), records.end(),
                           [&](const StageLevelData& r) { return r.ID == stage->ID; });
    if (it == records.end()) return;
    it->level = stage->currentLevel;
    it->isVisited = stage->isVisited;
    // The tutorial's merge step raises the level and moves on in the same breath: both go
    // into this one record, so no restart finds the level raised with the step unmoved.
    if (gameStat.currentLevel && gameStat.currentLevel->isTutorial)
        Singleton::instance->saveData.tutorialState = gameStat.currentTutorial;
    Singleton::instance->Save();
}

void GameMain::SaveStageFishData(Stage* stage) {
    // A catch during the fade would bring the old level's rows back into the moved record.
    if (leavingLevel) return;
    auto& infos = Singleton::instance->saveData.stageGetFishInfos;
    if (!infos.GetElement(stage->ID)) AddStageGetFishInfo(*stage);
    auto* element = infos.GetElement(stage->ID);
    for (const StageFishData& fish : stage->stageFishDatas)
        for (StageGetFishInfo& saved : element->value)
            if (saved.fishType == fish.fishType) saved.currentGetNumbers = fish.currentNumbers;
    Singleton::instance->Save();
}

// Saved with this frame: an unlock is paid for, and a payment kept only in memory would
// be lost if the game ended before the next save.
void GameMain::SaveFishingSpotLockData() {
    if (leavingLevel) return;
    InitializeFishingSpotLockData();
    Singleton::instance->Save();
}

// A paid unlock is on disk with its payment: the lock table already has the spot open
// (from onStartUnlockObject), the money has just been taken; a restart while the unlock
// still plays finds the spot open.
void GameMain::SaveUnlockPayment(int) {
    Singleton::instance->saveData.money = gameStat.currentMoney;
    Singleton::instance->Save();
}

// Saved with this frame, like the lock table, so a haul count is never lost with the process.
void GameMain::SaveNetFishingSpotData(NetFishingSpotGroup* group) {
    if (leavingLevel || !group || !group->data1 || !group->data2) return;
    auto& records = Singleton::instance->saveData.netFishingSpotDatas;
    auto it = std::find_if(records.begin(), records.end(),
                           [&](const NetFishingSpotData& r) { return r.ID == group->data1->ID; });
    if (it == records.end()) return;
    it->getCount = group->data2->getCount;
    Singleton::instance->Save();
}

// The old level's stage, lock and net rows go, so the record never grows with the levels;
// the new level finds none of its own and makes them from their first-run values at load.
// Money, the purchase counts, the kinds seen and the fishermen stay; those who stood at
// the old level's spots wait on the merge area. Saved with this frame, before the fade
// and the reload, so a kill during the fade still finds the player on the new level. From here to
// the reload the old level writes none of its rows or spots into the record.
void GameMain::SaveNextLevel() {
    if (gameStat.currentLevelIndex + 1 >= static_cast<int>(gameStat.levels.size())) return;
    if (leavingLevel) return;
    auto& save = Singleton::instance->saveData;
    leavingLevel = true;
    SaveExistCharacter();
    save.level = gameStat.currentLevelIndex + 1;
    save.stageLevelDatas.clear();
    save.stageGetFishInfos.Clear();
    save.fishingSpotLockData.Clear();
    save.netFishingSpotDatas.clear();
    // Those still waiting for room keep their entries; the new level has none of their
    // spots either, so they wait for room on its island.
    const std::size_t placed = save.existCharacterInfos.size() - waitingCharacters.size();
    for (std::size_t i = 0; i < placed; ++i) save.existCharacterInfos[i].targetSpotID = -1;
    SaveProgress();
    Reload();
}
