// GameMain: the boot behaviour of the game scene. It hides the scene, brings up the
// store, builds the system host, sets up the level, restores progress, lets the systems
// load, fades in and only then starts the frame driver. It also keeps the save record in
// step with the game through its save handlers, which run after the systems' own.
//
// The methods are spread over three files: GameMain.cpp (boot and reload),
// GameMainLevel.cpp (level set-up and restore) and GameMainSaving.cpp (save handlers).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/MasterSystem.h"
#include "game/model/GameStat.h"
#include "platform/scene/Behaviour.h"
#include "platform/time/Routine.h"
#include "shell/ExistCharacterInfo.h"

class CharacterComponent;
class FadeLayer;
class FishingSpotComponent;
class FishingSpotGroup;
class GameMainUpdater;
class NetFishingSpotGroup;
class Stage;

class GameMain : public Behaviour {
public:
    GameMain();
    GameMain(const GameMain& other);
    ~GameMain() override;

    std::unique_ptr<Corvel::MasterSystem> masterSystem;
    GameMainUpdater* updater = nullptr;
    FadeLayer* fadeLayer = nullptr;
    float fadePeriod = 0.3f;
    std::string sceneName = "GameScene";
    GameStat gameStat;
    // Restored fishermen whose place is not on the level (the spot is gone, full or
    // locked) wait on the merge area while it holds fewer than this many. The island
    // (7 x 7) takes that many standing apart; a shipped level's spots hold at most 28.
    static constexpr int kMergeAreaCapacity = 40;
    // Set by the window runner: its game also registers the sound service and the game's
    // sound cues after the systems. Headless runs leave it off, so their frames stay as
    // they are.
    static inline bool withSound = false;

    template <class V>
    void Fields(V& v) {
        v("fadeLayer", fadeLayer);
        v("fadePeriod", fadePeriod);
        v("sceneName", sceneName);
        v("gameStat", gameStat);
    }

    void Awake() override;
    void Start() override;

    void SetupMasterSystem();
    void SetupEvents();
    void SetupLevel();
    void LoadSaveData();
    void FinishedLoading();
    void Reload();

    // Save handlers.
    void SaveExistCharacter();
    void SaveStageLevel(Stage* stage);
    void SaveStageFishData(Stage* stage);
    void SaveFishingSpotLockData();
    void SaveUnlockPayment(int money);
    void SaveNetFishingSpotData(NetFishingSpotGroup* group);
    void SaveProgress();
    void SaveTutorialState();
    void SaveFishStatus(FishType fishType);
    // The level is cleared and the player moves on: the record goes to the next level
    // without the old level's rows, and the scene reloads onto it.
    void SaveNextLevel();

    // True once the start-up routine has handed the host to the driver.
    bool IsLoaded() const { return loaded; }

protected:
    // The systems in registration order. A test scene may add probes after them.
    virtual std::vector<std::unique_ptr<Corvel::AGameSystem>> CreateSystems();

private:
    Routine StartUp();
    Routine ReloadIE();

    void InitializeStageGetFishInfo();
    void InitializeStageLevel();
    void InitializeFishingSpotLockData();
    void InitializeNetFishingSpotData();
    void LoadExistCharacters();
    // False when his place is not on this level: the spot is not there, full or locked.
    bool IteratePlaceCharacter(const ExistCharacterInfo& info);
    static bool CheckExistFishingspot(FishingSpotGroup& group, int value);
    bool PlaceCharacterOnMergeArea(int level);
    void PlaceCharacterOnFishingSpot(int level, FishingSpotComponent* spot);
    Corvel::Entity* SpawnCharacter(int level);
    void LoadStageLevel();
    void LoadStageGetFishData();
    void LoadFishingSpotLockData();
    void LoadNetFishingSpotData();
    void AddStageGetFishInfo(Stage& stage);
    void AddMissingRows();

    bool loaded = false;
    // Saved fishermen who found no place at this start, neither at their spot nor on the
    // full merge area: every save keeps them in the record as they were.
    std::vector<ExistCharacterInfo> waitingCharacters;
    // Set when the record has moved on to the next level, until the scene reloads.
    bool leavingLevel = false;
};
