// The sound service through a recording device: spawn sounds, the per-clip pools, the
// interval between starts, the volumes, and finished sources handed back for reuse.
#include "framework/services/SoundSystem.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ECSDefinition.h"
#include "framework/EntityComponent.h"
#include "framework/GameEvent.h"
#include "framework/MasterSystem.h"
#include "framework/services/SpawnSoundComponent.h"
#include "platform/PlatformTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

using Corvel::SoundSystem;
using Corvel::SpawnSoundComponent;

// These cases drive a real SoundSystem inside a host whose audio device only records what it is
// told. Spawn raises the spawn event for an entity carrying a clip, Frame moves the clock and
// updates the host, and the checks read the recorded plays, the voices and the service's own
// pools. The ECS definition, the clock and the audio output are global, so the fixture sets them
// up afresh before each case and clears the definition and the backend after it.
AudioClip MakeClip(float frequency) {
    AudioClip clip;
    clip.sampleRate = 8000;
    clip.synth.frequency = frequency;
    clip.synth.duration = 0.1f;
    EXPECT_TRUE(clip.Build().empty());
    return clip;
}

class SoundSystemTest : public ::testing::Test {
protected:
    SoundSystemTest() {
        Corvel::ECSDefinitionReset::Run();
        Corvel::ECSDefinition::Init<Corvel::ComponentList<SpawnSoundComponent>,
                                    Corvel::GroupList<>>();
        RegisterPlatformTypes();
        Time::Reset();
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, which leaves the unique_ptr empty. AudioOutput owns the backend
        // from then on, so this pointer is good only until the backend is replaced.
        device = backend.get();
        AudioOutput::SetBackend(std::move(backend));
        std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
        systems.push_back(SoundSystem::WithSourcesIn(level));
        host = std::make_unique<Corvel::MasterSystem>(nullptr, std::move(systems));
        // The cast is unchecked and relies on the SoundSystem being the one system handed to the
        // host. The host keeps ownership.
        sound = static_cast<SoundSystem*>(host->systems[0].get());
    }
    ~SoundSystemTest() override {
        // The host goes first, while the backend, the scene and the clips still exist. Members are
        // destroyed only after this body, so the backend, whose records point at the clips, is
        // gone before them.
        host.reset();
        AudioOutput::SetBackend(nullptr);
        Corvel::ECSDefinitionReset::Run();
    }

    // An entity with a spawn sound, announced at a place.
    Corvel::Entity* Spawn(AudioClip* clip, glm::vec3 at = glm::vec3(0.0f)) {
        SceneObject* object = level.CreateObject("Effect");
        object->transform().SetPosition(at);
        auto* authored = object->AddBehaviour<Corvel::EntityComponent>();
        auto component = std::make_unique<SpawnSoundComponent>();
        component->spawnSound = clip;
        authored->components.push_back(std::move(component));
        Corvel::Entity* entity = authored->ToEntity();
        // The sound starts inside this call: cases read the recorded plays right after Spawn, with
        // no Frame between.
        host->gameEvent->onSpawnedEntity.Raise(entity);
        return entity;
    }
    // One frame of `seconds`: the clock moves, then the systems run.
    void Frame(float seconds) {
        // Spawn moves no time, so two spawns without a Frame between them fall at the same
        // instant.
        Time::BeginFrame(seconds);
        host->OnUpdate(seconds);
    }
    std::size_t PoolSize(const AudioClip& clip) {
        // Pools are keyed by the clip's address, not its content. Using find keeps the query from
        // adding an empty pool, and the count covers playing and idle sources alike.
        auto found = sound->soundFXPools.find(&clip);
        return found == sound->soundFXPools.end() ? 0 : found->second.sources.size();
    }

    Scene level{"Level"};
    RecordingAudioBackend* device = nullptr;
    std::unique_ptr<Corvel::MasterSystem> host;
    SoundSystem* sound = nullptr;
    AudioClip splash = MakeClip(440.0f);
    AudioClip coin = MakeClip(880.0f);
};

TEST_F(SoundSystemTest, TheFirstSpawnOfAClipIsHeardWhereTheEntityIs) {
    Spawn(&splash, {3.0f, 0.0f, -2.0f});
    ASSERT_EQ(device->plays.size(), 1u);
    EXPECT_EQ(device->plays[0].clip, &splash);
    EXPECT_FALSE(device->plays[0].loop);
    AudioSource* source = sound->soundFXPools.at(&splash).sources.at(0);
    EXPECT_EQ(source->transform()->Position(), glm::vec3(3.0f, 0.0f, -2.0f));
    EXPECT_NE(source, sound->soundFXModel) << "the model itself never plays";
}

TEST_F(SoundSystemTest, EntitiesWithoutASpawnSoundAndNullClipsPlayNothing) {
    // Three ways to have nothing to play: a component with a null clip, an entity without the
    // component, and a null clip sent straight through the play event.
    Spawn(nullptr);
    SceneObject* plain = level.CreateObject("Plain");
    host->gameEvent->onSpawnedEntity.Raise(
        plain->AddBehaviour<Corvel::EntityComponent>()->ToEntity());
    host->gameEvent->onPlaySound.Raise(nullptr, glm::vec3(0.0f));
    EXPECT_TRUE(device->plays.empty());
    // Not even a pool under a null key may be left behind.
    EXPECT_TRUE(sound->soundFXPools.empty());
}

TEST_F(SoundSystemTest, OneClipStartsAtMostOncePerIntervalOtherClipsAreNotHeldBack) {
    Spawn(&splash);
    Frame(0.05f);
    Spawn(&splash);  // 0.05 s later: dropped
    Spawn(&coin);    // another clip: its own pool and clock
    EXPECT_EQ(device->plays.size(), 2u);
    Frame(0.05f);
    // The dropped attempt at 0.05 s must not restart the interval. If it did, only 0.05 s would
    // have passed here and this start would be dropped too.
    Spawn(&splash);  // 0.1 s after the first
    ASSERT_EQ(device->plays.size(), 3u);
    EXPECT_EQ(device->plays[2].clip, &splash);
}

TEST_F(SoundSystemTest, AFinishedSourceIsReusedSoThePoolGrowsOnlyWithOverlap) {
    for (int i = 0; i < 20; ++i) {
        Spawn(&splash);
        device->FinishAll();  // the clip ends before the next frame
        // 0.2 s is longer than the interval between starts, so none of the 20 spawns is dropped,
        // and the update gets to hand the finished source back before the next one.
        Frame(0.2f);
    }
    EXPECT_EQ(device->plays.size(), 20u);
    EXPECT_EQ(PoolSize(splash), 1u);
    EXPECT_EQ(device->plays.front().voice, device->plays.back().voice);

    // Sounds that overlap each need a source of their own.
    Spawn(&splash);
    // The first of these two spawns reuses the idle source from the loop. Nothing finishes it
    // here, so the second spawn finds none free and the pool goes from 1 to 2. Their plays are
    // numbers 20 and 21, after the loop's 0 to 19.
    Frame(0.2f);
    Spawn(&splash);
    EXPECT_EQ(PoolSize(splash), 2u);
    EXPECT_NE(device->plays[20].voice, device->plays[21].voice);
}

TEST_F(SoundSystemTest, AFinishedSourceIsSwitchedOffOnTheNextFrame) {
    Spawn(&splash);
    AudioSource* source = sound->soundFXPools.at(&splash).sources.at(0);
    Frame(0.016f);
    EXPECT_TRUE(source->sceneObject()->ActiveSelf()) << "still playing";
    device->FinishAll();
    // FinishAll acts on the device alone; the service notices the ended sound during its update.
    Frame(0.016f);
    EXPECT_FALSE(source->sceneObject()->ActiveSelf());
}

TEST_F(SoundSystemTest, TheEffectsVolumeAppliesFromTheNextStartOnly) {
    Spawn(&splash);
    host->gameEvent->onChangeSoundFXVolume.Raise(0.25f);
    const int playing = device->plays.back().voice;
    EXPECT_FLOAT_EQ(device->Find(playing)->volume, 1.0f) << "a sound already playing keeps it";
    Frame(0.2f);
    Spawn(&splash);  // overlaps: a new source
    EXPECT_FLOAT_EQ(device->plays.back().volume, 0.25f);
    device->FinishAll();
    // Both sources are idle after this frame, so the next start needs no third one.
    Frame(0.2f);
    Spawn(&splash);  // a reused source takes the new volume too
    EXPECT_FLOAT_EQ(device->plays.back().volume, 0.25f);
}

TEST_F(SoundSystemTest, MusicAndAmbienceVolumesApplyAtOnce) {
    AudioClip tune = MakeClip(220.0f);
    sound->bgmSound->clip = &tune;
    sound->bgmSound->Play();
    const int voice = device->plays.back().voice;
    EXPECT_TRUE(device->plays.back().loop);
    host->gameEvent->onChangeBGMVolume.Raise(0.3f);
    host->gameEvent->onChangeAmbientSoundVolume.Raise(0.6f);
    EXPECT_FLOAT_EQ(device->Find(voice)->volume, 0.3f);
    EXPECT_FLOAT_EQ(sound->bgmSoundVolume, 0.3f);
    // No ambient clip is playing, so there is no voice to ask and the volume is read from the
    // source itself.
    EXPECT_FLOAT_EQ(sound->ambientSound->volume, 0.6f);
    EXPECT_FLOAT_EQ(sound->ambientSoundVolume, 0.6f);
}

TEST_F(SoundSystemTest, SourcesGiveTheirVoicesBackAndNeverReachAReplacedDevice) {
    {
        Scene other{"Other"};
        other.CreateObject("Source")->AddBehaviour<AudioSource>()->PlayOneShot(splash);
        EXPECT_EQ(device->VoicesAlive(), 1);
    }
    EXPECT_EQ(device->VoicesAlive(), 0) << "a source that goes gives its voice back";

    Spawn(&splash);
    AudioSource* source = sound->soundFXPools.at(&splash).sources.at(0);
    auto fresh = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* second = fresh.get();
    AudioOutput::SetBackend(std::move(fresh));
    // The first backend went with the replacement, so the fixture's pointer to it is cleared.
    device = nullptr;
    EXPECT_FALSE(source->IsPlaying());
    // With no voice to pass it to, the source has to remember this volume; the check on the new
    // device's first play expects 0.5. Neither this call nor Stop may claim a voice, which is why
    // the new device must still be empty afterwards.
    source->SetVolume(0.5f);
    source->Stop();
    EXPECT_TRUE(second->voices.empty()) << "old voices are forgotten, not handed over";
    source->PlayOneShot(coin);
    ASSERT_EQ(second->plays.size(), 1u) << "it takes a voice of the new device";
    EXPECT_FLOAT_EQ(second->plays[0].volume, 0.5f);
}

}  // namespace
