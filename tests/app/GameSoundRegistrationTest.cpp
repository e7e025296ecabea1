// Sound is the window game's alone: a headless game registers neither the sound service nor
// the game's cues, so its frames stay as they were; the window's game adds both after the
// systems, whose order it leaves alone, and is heard buying a fisherman.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "framework/services/InstancingAnimationSystem.h"
#include "framework/services/SoundSystem.h"
#include "game/sound/GameSoundSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "tests/app/ControlFixture.h"

namespace {

class GameSoundRegistration : public ControlFixture {
protected:
    ~GameSoundRegistration() override {
        Stop();
        GameMain::withSound = false;
        AudioOutput::SetBackend(nullptr);
    }
    std::vector<std::type_index> Systems() {
        std::vector<std::type_index> types;
        for (auto& system : Main().masterSystem->systems) {
            const Corvel::AGameSystem& one = *system;
            types.emplace_back(typeid(one));
        }
        return types;
    }
    bool SceneHasObject(const std::string& name) {
        for (auto& object : game->GetEngine().scene()->Objects())
            if (object->name == name) return true;
        return false;
    }
};

TEST_F(GameSoundRegistration, ASteppedGameRegistersNoSound) {
    Start(FinishedTutorialRecord());
    for (const std::type_index& type : Systems()) {
        EXPECT_NE(type, std::type_index(typeid(Corvel::SoundSystem)));
        EXPECT_NE(type, std::type_index(typeid(GameSoundSystem)));
        EXPECT_NE(type, std::type_index(typeid(Corvel::InstancingAnimationSystem)));
    }
    EXPECT_FALSE(SceneHasObject("Sound"));
}

TEST_F(GameSoundRegistration, TheWindowsGameAddsBothAfterTheSystemsAndIsHeard) {
    const std::string record = FinishedTutorialRecord(500);
    Start(record);
    std::vector<std::type_index> expected = Systems();
    expected.emplace_back(typeid(Corvel::SoundSystem));
    expected.emplace_back(typeid(GameSoundSystem));
    expected.emplace_back(typeid(Corvel::InstancingAnimationSystem));  // window-only, last

    GameMain::withSound = true;  // as the window runner sets it
    auto backend = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* device = backend.get();
    AudioOutput::SetBackend(std::move(backend));
    Start(record);
    EXPECT_EQ(Systems(), expected);

    const auto [x, y] = Centre(State(), "Hud/Upgrades/AddButton");
    Tap(x, y);
    ASSERT_EQ(State()["counts"]["humanLevel"], 1);
    ASSERT_FALSE(device->plays.empty());
    const AudioClip* purchase = AssetDatabase::Load<AudioClip>(GameSoundSystem::PurchaseSoundPath);
    bool heard = false;
    for (const auto& play : device->plays) heard |= play.clip == purchase;
    EXPECT_TRUE(heard);
}

}  // namespace
