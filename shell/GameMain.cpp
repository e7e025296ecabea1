/*
 * Boots and reloads the game scene as two routines. Awake covers the screen and adds a disabled
 * frame driver; Start then launches the boot routine, which builds the system host, fills the
 * level and fades in before the driver gets the host. Everything in between relies on that order,
 * since masterSystem stays null until the host is built. Reloading fades out and asks the engine
 * for the scene named by sceneName.
 */
#include "shell/GameMain.h"

#include <vector>

#include "framework/services/HapticsSystem.h"
#include "framework/services/InstancingAnimationSystem.h"
#include "framework/services/LifeTimeSystem.h"
#include "framework/services/PoolSystem.h"
#include "framework/services/SoundSystem.h"
#include "framework/services/TouchSystem.h"
#include "game/fishermen/CharacterControlSystem.h"
#include "game/fishermen/CharacterSystem.h"
#include "game/fishing/FishShadowMovementSystem.h"
#include "game/fishing/FishingSpotSystem.h"
#include "game/fishing/GetFishEffectSystem.h"
#include "game/progression/CameraMovementSystem.h"
#include "game/progression/GameRuleSystem.h"
#include "game/progression/ObjectLockSystem.h"
#include "game/progression/TutorialSystem.h"
#include "game/progression/UpgradeSystem.h"
#include "game/sound/GameSoundSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "shell/FadeLayer.h"
#include "shell/GameMainUpdater.h"
#include "shell/Singleton.h"

GameMain::GameMain() = default;

// A copy (the scene being instantiated) takes the authored fields, never the host.
GameMain::GameMain(const GameMain& other)
    : Behaviour(other),
      fadeLayer(other.fadeLayer),
      fadePeriod(other.fadePeriod),
      sceneName(other.sceneName),
      gameStat(other.gameStat) {}

GameMain::~GameMain() = default;

void GameMain::Awake() {
    // The driver is switched off in the same step that adds it, because its masterSystem pointer
    // is not set until FinishedLoading.
    updater = sceneObject()->AddBehaviour<GameMainUpdater>();
    updater->SetEnabled(false);
    if (fadeLayer) fadeLayer->ForceOverlay();
}

void GameMain::Start() {
    StartRoutine(StartUp());
}

Routine GameMain::StartUp() {
    co_await Singleton::Init(static_cast<int>(gameStat.levels.size()));
    // The host comes first so that the systems subscribe before SetupEvents adds the save
    // handlers, which have to run after them. The record is restored before OnLoaded, so the
    // systems load against the restored level.
    SetupMasterSystem();
    SetupEvents();
    SetupLevel();
    LoadSaveData();
    masterSystem->OnLoaded();
    if (fadeLayer) co_await fadeLayer->FadeIn(fadePeriod);
    FinishedLoading();
}

// The systems in registration order; this order is also the order of their
// subscriptions, their OnLoaded and their per-frame updates.
std::vector<std::unique_ptr<Corvel::AGameSystem>> GameMain::CreateSystems() {
    std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
    systems.push_back(std::make_unique<Corvel::TouchSystem>(true));
    systems.push_back(std::make_unique<Corvel::PoolSystem>());
    systems.push_back(std::make_unique<Corvel::HapticsSystem>());
    systems.push_back(std::make_unique<Corvel::LifeTimeSystem>());
    systems.push_back(std::make_unique<TutorialSystem>());
    systems.push_back(std::make_unique<GameRuleSystem>());
    systems.push_back(std::make_unique<CameraMovementSystem>());
    systems.push_back(std::make_unique<CharacterSystem>());
    systems.push_back(std::make_unique<CharacterControlSystem>());
    systems.push_back(std::make_unique<FishingSpotSystem>());
    systems.push_back(std::make_unique<GetFishEffectSystem>());
    systems.push_back(std::make_unique<ObjectLockSystem>());
    systems.push_back(std::make_unique<UpgradeSystem>());
    systems.push_back(std::make_unique<FishShadowMovementSystem>());
    // Sound goes last, leaving the fourteen systems above in the same order with or without it.
    // The scene is tested because WithSourcesIn takes it by reference.
    if (withSound && sceneObject()->scene()) {
        systems.push_back(Corvel::SoundSystem::WithSourcesIn(*sceneObject()->scene()));
        systems.push_back(std::make_unique<GameSoundSystem>());
        systems.push_back(std::make_unique<Corvel::InstancingAnimationSystem>());
    }
    return systems;
}

void GameMain::SetupMasterSystem() {
    // Runs from the boot routine, not the constructor, so a derived class's CreateSystems is the
    // one called. The host receives the address of this object's own gameStat.
    masterSystem = std::make_unique<Corvel::MasterSystem>(&gameStat, CreateSystems());
}

void GameMain::FinishedLoading() {
    // The driver borrows the host, which masterSystem still owns; the pointer is set before
    // enabling.
    updater->masterSystem = masterSystem.get();
    updater->SetEnabled(true);
    loaded = true;
}

void GameMain::Reload() {
    StartRoutine(ReloadIE());
}

Routine GameMain::ReloadIE() {
    if (fadeLayer) co_await fadeLayer->FadeOut(fadePeriod);
    // Requested after the fade-out has ended, so the overlay hides the change. With no engine the
    // request is skipped.
    if (auto* engine = sceneObject()->scene()->engine()) engine->RequestLoadScene(sceneName);
}
