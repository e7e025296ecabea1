// GameMain's level set-up and restore: the level is instantiated and announced, then the
// save record is either initialised (first run) or laid back onto the fresh level.
#include <algorithm>
#include <cstdio>

#include "framework/Entity.h"
#include "framework/EntityComponent.h"
#include "framework/EntityManager.h"
#include "framework/GameEvent.h"
#include "framework/GameFunction.h"
#include "game/model/AreaLevelInfo.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishType.h"
#include "game/model/FishingRod.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/FishingSpotGroup.h"
#include "game/model/Level.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/NetFishingSpotGroup.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/ObjectLockGroup.h"
#include "game/model/ResourcesData.h"
#include "game/model/Stage.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "shell/GameMain.h"
#include "shell/Singleton.h"

void GameMain::SetupLevel() {
    if (gameStat.mergeAreaComponent)
        gameStat.mergeAreaEntity = gameStat.mergeAreaComponent->ToEntity();

    const int count = static_cast<int>(gameStat.levels.size());
    if (count == 0) {
        std::fprintf(stderr, "anglers: the scene lists no levels\n");
        return;
    }
    // The loader has brought a saved index into the list; one it could not check (the
    // record was read before) plays the nearest level.
    const int index = std::clamp(Singleton::instance->saveData.level, 0, count - 1);
    gameStat.currentLevelIndex = index;
    Level* levelTemplate = gameStat.levels[index];
    if (!levelTemplate) return;
    SceneObject* copy = Instantiate(*levelTemplate->sceneObject(), *sceneObject()->scene());
    gameStat.currentLevel = copy ? copy->GetComponent<Level>() : nullptr;
    if (!gameStat.currentLevel) return;

    for (Corvel::EntityComponent* authored : gameStat.currentLevel->levelEntities)
        if (authored) masterSystem->gameEvent->onSpawnedEntity.Raise(authored->ToEntity());
}

void GameMain::LoadSaveData() {
    auto& save = Singleton::instance->saveData;
    if (save.isInitial) {
        save.GetFishStatus.Clear();
        for (int i = 0; i < GameStat::GetTypeNum<FishType>(); ++i)
            save.GetFishStatus.Add(GameStat::NoToType<FishType>(i), false);
        InitializeStageGetFishInfo();
        InitializeStageLevel();
        InitializeFishingSpotLockData();
        InitializeNetFishingSpotData();
        save.isInitial = false;
        Singleton::instance->Save();
    }
    gameStat.currentMoney = save.money;
    gameStat.humanLevel = save.humanLevel;
    gameStat.incomeLevel = save.incomeLevel;
    gameStat.rodLevel = save.rodLevel;
    // The tutorial keeps this in step once it runs; until then the rules that ask for the
    // step (the area buttons, the touch gate) see the saved one. A level without a tutorial
    // has nothing to teach, so its rules see it finished (else no button could travel and
    // the first fisherman would land as the tutorial's); the record keeps its own step.
    const bool teaches = !gameStat.currentLevel || gameStat.currentLevel->isTutorial;
    gameStat.currentTutorial = teaches ? save.tutorialState : TutorialState::Finish;
    // The locks first: a fisherman saved at a spot that is locked has no place there.
    LoadFishingSpotLockData();
    LoadExistCharacters();
    LoadStageLevel();
    LoadStageGetFishData();
    LoadNetFishingSpotData();
    AddMissingRows();
    // Every kind has its row now; the first of equal keys counts, as everywhere.
    gameStat.getFishStatus.assign(GameStat::GetTypeNum<FishType>(), false);
    for (int i = 0; i < GameStat::GetTypeNum<FishType>(); ++i)
        if (const auto* seen = save.GetFishStatus.GetElement(GameStat::NoToType<FishType>(i)))
            gameStat.getFishStatus[i] = seen->value;
}

// Every row the level needs, so that each save handler finds the row it updates: a row
// the record lacks (a member missing, or an element dropped as damaged) is made from what
// the level holds now, which for a row the record lacked is its first-run value. The rows
// reach the store with the next save, as the record was restored, not changed.
void GameMain::AddMissingRows() {
    auto& save = Singleton::instance->saveData;
    for (int i = 0; i < GameStat::GetTypeNum<FishType>(); ++i) {
        const FishType type = GameStat::NoToType<FishType>(i);
        if (!save.GetFishStatus.ContainsKey(type)) save.GetFishStatus.Add(type, false);
    }
    if (gameStat.currentLevel) {
        for (Stage* stage : gameStat.currentLevel->stages) {
            if (!stage) continue;
            auto& levels = save.stageLevelDatas;
            if (std::none_of(levels.begin(), levels.end(),
                             [&](const StageLevelData& r) { return r.ID == stage->ID; }))
                levels.emplace_back(stage->ID, stage->currentLevel, stage->isVisited);
            auto* element = save.stageGetFishInfos.GetElement(stage->ID);
            if (!element) continue;  // LoadStageGetFishData has added every stage's entry
            auto& saved = element->value;
            for (const StageFishData& fish : stage->stageFishDatas)
                if (std::none_of(saved.begin(), saved.end(), [&](const StageGetFishInfo& s) {
                        return s.fishType == fish.fishType;
                    }))
                    saved.emplace_back(fish.fishType, fish.currentNumbers);
        }
    }
    masterSystem->entityManager->Foreach<ObjectLockGroup>([&](ObjectLockGroup& group) {
        auto* spot = group.entity->GetComponent<FishingSpotComponent>();
        if (spot && !save.fishingSpotLockData.ContainsKey(spot->ID))
            save.fishingSpotLockData.Add(spot->ID, group.data1->isLock);
    });
    auto& nets = save.netFishingSpotDatas;
    masterSystem->entityManager->Foreach<NetFishingSpotGroup>([&](NetFishingSpotGroup& group) {
        if (!group.data2) return;
        if (std::none_of(nets.begin(), nets.end(),
                         [&](const NetFishingSpotData& r) { return r.ID == group.data1->ID; }))
            nets.emplace_back(group.data1->ID, group.data2->getCount);
    });
}

void GameMain::AddStageGetFishInfo(Stage& stage) {
    std::vector<StageGetFishInfo> infos;
    for (const StageFishData& fish : stage.stageFishDatas)
        infos.emplace_back(fish.fishType, fish.currentNumbers);
    Singleton::instance->saveData.stageGetFishInfos.Add(stage.ID, std::move(infos));
}

void GameMain::InitializeStageGetFishInfo() {
    Singleton::instance->saveData.stageGetFishInfos.Clear();
    if (!gameStat.currentLevel) return;
    for (Stage* stage : gameStat.currentLevel->stages)
        if (stage) AddStageGetFishInfo(*stage);
}

void GameMain::InitializeStageLevel() {
    auto& records = Singleton::instance->saveData.stageLevelDatas;
    records.clear();
    if (!gameStat.currentLevel) return;
    for (Stage* stage : gameStat.currentLevel->stages)
        if (stage) records.emplace_back(stage->ID, stage->currentLevel, stage->isVisited);
}

void GameMain::InitializeFishingSpotLockData() {
    if (leavingLevel) return;
    auto& locks = Singleton::instance->saveData.fishingSpotLockData;
    locks.Clear();
    masterSystem->entityManager->Foreach<ObjectLockGroup>([&](ObjectLockGroup& group) {
        // A lock that is unlocking has been paid for: it is recorded open.
        if (auto* spot = group.entity->GetComponent<FishingSpotComponent>())
            locks.Add(spot->ID, group.data1->isLock && !group.data1->isMoving);
    });
}

void GameMain::InitializeNetFishingSpotData() {
    auto& nets = Singleton::instance->saveData.netFishingSpotDatas;
    nets.clear();
    masterSystem->entityManager->Foreach<NetFishingSpotGroup>([&](NetFishingSpotGroup& group) {
        if (group.data2) nets.emplace_back(group.data1->ID, group.data2->getCount);
    });
}

void GameMain::LoadExistCharacters() {
    // Placing raises events, and nothing may change the list under the walk: take a copy.
    const auto infos = Singleton::instance->saveData.existCharacterInfos;
    waitingCharacters.clear();
    std::vector<ExistCharacterInfo> homeless;
    int onIsland = 0;
    for (const ExistCharacterInfo& info : infos) {
        if (!IteratePlaceCharacter(info))
            homeless.push_back(info);
        else if (info.targetSpotID < 0)
            ++onIsland;
    }
    if (homeless.empty()) return;
    // After everyone who has his place, so those saved on the island are not crowded out.
    for (const ExistCharacterInfo& info : homeless) {
        if (onIsland < kMergeAreaCapacity && PlaceCharacterOnMergeArea(info.level))
            ++onIsland;
        else
            waitingCharacters.push_back(info);
    }
    const auto& first = homeless.front();
    std::string waiting;
    if (!waitingCharacters.empty())
        waiting = "; " + std::to_string(waitingCharacters.size()) +
                  " stay in the record as they were, the island holds " +
                  std::to_string(kMergeAreaCapacity);
    std::fprintf(stderr,
                 "anglers: %zu saved fishermen have no place at their fishing spot on this level "
                 "(it is not there, full or locked), the first {\"level\":%d,\"targetSpotID\":%d}; "
                 "%zu stand on the island%s\n",
                 homeless.size(), first.level, first.targetSpotID,
                 homeless.size() - waitingCharacters.size(), waiting.c_str());
}

bool GameMain::IteratePlaceCharacter(const ExistCharacterInfo& info) {
    if (info.level < 0) return true;
    const ResourcesData* resources = Singleton::instance->resourceData;
    // A level that names no template (content changed since the save) is dropped like
    // a negative one; the next save of the fishermen leaves him out.
    if (!resources || info.level >= static_cast<int>(resources->characterPrefabs.size()))
        return true;
    if (info.targetSpotID < 0) {
        PlaceCharacterOnMergeArea(info.level);
        return true;
    }
    Corvel::Entity* found = masterSystem->entityManager->GetEntityToValue<FishingSpotGroup>(
        &GameMain::CheckExistFishingspot, info.targetSpotID);
    auto* spot = found ? found->GetComponent<FishingSpotComponent>() : nullptr;
    if (!spot) return false;
    if (auto* lock = found->GetComponent<ObjectLockComponent>(); lock && lock->isLock) return false;
    if (gameStat.GetFishingSpotFreeIndex(spot, nullptr) < 0) return false;
    PlaceCharacterOnFishingSpot(info.level, spot);
    return true;
}

bool GameMain::CheckExistFishingspot(FishingSpotGroup& group, int value) {
    return group.data1->ID == value;
}

Corvel::Entity* GameMain::SpawnCharacter(int level) {
    auto* prefab = Singleton::instance->resourceData->characterPrefabs[level];
    if (!prefab) return nullptr;
    Corvel::Entity* entity = masterSystem->gameFunction->onSpawnEntityFromPool(prefab);
    if (!entity || !entity->GetComponent<CharacterComponent>()) return nullptr;
    return entity;
}

bool GameMain::PlaceCharacterOnMergeArea(int level) {
    Corvel::Entity* entity = SpawnCharacter(level);
    if (!entity) return false;
    auto* character = entity->GetComponent<CharacterComponent>();
    if (gameStat.mergeAreaEntity)
        entity->transform->SetParent(gameStat.mergeAreaEntity->transform, false);
    const bool early = static_cast<int>(Singleton::instance->saveData.tutorialState) < 2;
    entity->transform->SetPosition(early ? gameStat.GetMiddlePositionOnMergeSpot()
                                         : gameStat.GetRandomPositionOnMergeSpot());
    entity->transform->SetRotation(
        Quaternion::AngleAxis(Random::Range(-180.0f, 180.0f), glm::vec3(0, 1, 0)));
    character->currentState = CharacterState::Free;
    if (character->fishingRod) character->fishingRod->sceneObject()->SetActive(false);
    masterSystem->gameEvent->onSpawnedEntity.Raise(entity);
    return true;
}

void GameMain::PlaceCharacterOnFishingSpot(int level, FishingSpotComponent* spot) {
    const int index = gameStat.GetFishingSpotFreeIndex(spot, nullptr);
    if (index < 0) return;
    Corvel::Entity* entity = SpawnCharacter(level);
    if (!entity) return;
    auto* character = entity->GetComponent<CharacterComponent>();
    CharacterFishingSpot& place = spot->characterFishingSpots[index];
    if (place.spotTransform)
        entity->transform->SetPositionAndRotation(place.spotTransform->Position(),
                                                  place.spotTransform->Rotation());
    character->currentState = CharacterState::Work;
    auto& events = *masterSystem->gameEvent;
    events.onSpawnedEntity.Raise(entity);
    events.onStartFishing.Raise(character, spot, &place);
}

void GameMain::LoadStageLevel() {
    if (!gameStat.currentLevel) return;
    const auto& stages = gameStat.currentLevel->stages;
    for (const StageLevelData& saved : Singleton::instance->saveData.stageLevelDatas)
        for (Stage* stage : stages)
            if (stage && stage->ID == saved.ID) {
                stage->currentLevel = saved.level;
                stage->isVisited = saved.isVisited;
            }
    // Scenery of the steps above a stage's level waits below the scene until it levels up.
    for (Stage* stage : stages) {
        if (!stage) continue;
        for (int i = 0; i < static_cast<int>(stage->areaLevelInfos.size()); ++i) {
            Transform* root = stage->areaLevelInfos[i].areaRootTransform;
            if (stage->currentLevel < i && root) root->localPosition -= glm::vec3(0, 100, 0);
        }
    }
}

void GameMain::LoadStageGetFishData() {
    if (!gameStat.currentLevel) return;
    auto& infos = Singleton::instance->saveData.stageGetFishInfos;
    for (Stage* stage : gameStat.currentLevel->stages) {
        if (!stage) continue;
        auto* element = infos.GetElement(stage->ID);
        if (!element) {
            AddStageGetFishInfo(*stage);
            continue;
        }
        for (StageFishData& fish : stage->stageFishDatas)
            for (const StageGetFishInfo& saved : element->value)
                if (saved.fishType == fish.fishType) fish.currentNumbers = saved.currentGetNumbers;
    }
}

void GameMain::LoadFishingSpotLockData() {
    auto& locks = Singleton::instance->saveData.fishingSpotLockData;
    masterSystem->entityManager->Foreach<ObjectLockGroup>([&](ObjectLockGroup& group) {
        auto* spot = group.entity->GetComponent<FishingSpotComponent>();
        if (!spot) return;
        if (auto* element = locks.GetElement(spot->ID)) group.data1->isLock = element->value;
    });
}

void GameMain::LoadNetFishingSpotData() {
    const auto& nets = Singleton::instance->saveData.netFishingSpotDatas;
    masterSystem->entityManager->Foreach<NetFishingSpotGroup>([&](NetFishingSpotGroup& group) {
        if (!group.data2) return;
        for (const NetFishingSpotData& saved : nets)
            if (saved.ID == group.data1->ID) group.data2->getCount = saved.getCount;
    });
}
