// A boot behaviour that registers one probe system after the game's own, so tests can
// see the order in which things happen.
#pragma once

#include <string>
#include <vector>

#include "BootFixture.h"
#include "framework/AGameSystem.h"
#include "framework/GameEvent.h"
#include "framework/IUpdateSystem.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishingRod.h"
#include "game/model/FishingSpotComponent.h"
#include "platform/reflection/TypeRegistry.h"
#include "shell/GameMainFieldTypes.h"
#include "shell/Singleton.h"

class ProbeSystem : public Corvel::AGameSystem, public Corvel::IUpdateSystem {
public:
    static inline std::vector<std::string>* journal = nullptr;

    void SetupEvents() override {
        gameEvent->onChangedCharactersCondition.Subscribe(this, &ProbeSystem::OnChanged);
        gameEvent->onStartFishing.Subscribe(this, &ProbeSystem::OnStartFishing);
    }
    void OnLoaded() override { Note("loaded"); }
    void OnUpdate(float) override { Note("tick"); }
    void OnChanged() {
        // When a system hears it, GameMain's handler has not rewritten the record yet.
        Note("probe sees " +
             std::to_string(Singleton::instance->saveData.existCharacterInfos.size()));
    }
    // Takes the place as the fishing system does, so that places fill up.
    void OnStartFishing(CharacterComponent* fisherman, FishingSpotComponent* spot,
                        CharacterFishingSpot* place) {
        place->fishingCharacter = fisherman;
        fisherman->currentFishingSpot = spot;
        Note("fishing at " + std::to_string(spot->ID));
    }

private:
    static void Note(std::string entry) {
        if (journal) journal->push_back(std::move(entry));
    }
};

class ProbeGameMain : public GameMain {
protected:
    std::vector<std::unique_ptr<Corvel::AGameSystem>> CreateSystems() override {
        auto systems = GameMain::CreateSystems();
        systems.push_back(std::make_unique<ProbeSystem>());
        return systems;
    }
};

// Boots scenes whose boot behaviour is a ProbeGameMain and collects what the probe saw.
class ProbeBootFixture : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        TypeRegistry::Register<ProbeGameMain>("ProbeGameMain");
        ProbeSystem::journal = &entries;
    }
    void TearDown() override {
        ProbeSystem::journal = nullptr;
        BootFixture::TearDown();
    }
    std::vector<std::string> entries;
};
