// The game's sound cues: each event asks the sound service for its clip, heard through a
// recording device; and the shipped content has every clip they and the effects name.
#include "game/sound/GameSoundSystem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/EntityComponent.h"
#include "framework/services/SoundSystem.h"
#include "framework/services/SpawnSoundComponent.h"
#include "game/model/GetFishEffectComponent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/content/AssetDatabase.h"
#include "platform/time/Time.h"
#include "tests/game/SystemWorld.h"

namespace {

// Drives the cue system through real game events and checks what reaches the audio device. The
// fixture hosts a SoundSystem and a GameSoundSystem over a recording backend, with three
// synthesised clips as the cues. Each case raises one event; the backend's list of plays then
// shows which clip started, and the playing source in that clip's pool shows where. The second
// test assigns no clips itself: it loads the cues and the effect templates from the content
// directory and needs their clips to hold samples.
AudioClip MakeClip(float frequency) {
    AudioClip clip;
    clip.synth.frequency = frequency;
    clip.synth.duration = 0.1f;
    EXPECT_TRUE(clip.Build().empty());
    return clip;
}

class GameSoundSystemTest : public ::testing::Test {
protected:
    // The clips have member initialisers, so they exist before this body takes their addresses.
    // The backend goes in before the systems are hosted and OnLoaded runs, so the sources play
    // into the recording from the start.
    GameSoundSystemTest() {
        Time::Reset();
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Ownership passes to AudioOutput on the next line, so the plain pointer has to be taken
        // first. It is good until the destructor replaces the backend.
        device = backend.get();
        AudioOutput::SetBackend(std::move(backend));
        world.camera->transform().SetPosition({0.0f, 48.0f, -53.0f});
        auto cues = std::make_unique<GameSoundSystem>();
        cues->catchSound = &catchClip;
        cues->purchaseSound = &purchaseClip;
        cues->unlockSound = &unlockClip;
        std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
        systems.push_back(Corvel::SoundSystem::WithSourcesIn(world.level));
        systems.push_back(std::move(cues));
        sound = world.Host<Corvel::SoundSystem>(std::move(systems));
        world.host->OnLoaded();
    }
    // The host goes first: its systems point at the clips, which are declared after world and so
    // are destroyed before it. Only then is the backend taken away, and device must not be used
    // after that.
    ~GameSoundSystemTest() override {
        world.host.reset();
        AudioOutput::SetBackend(nullptr);
    }

    SystemWorld world;
    RecordingAudioBackend* device = nullptr;
    Corvel::SoundSystem* sound = nullptr;
    AudioClip catchClip = MakeClip(523.0f);
    AudioClip purchaseClip = MakeClip(659.0f);
    AudioClip unlockClip = MakeClip(784.0f);
};

// The fish and the camera stand in different places, so a cue played at the wrong one of the two
// fails. A catch is expected at the fish, and cues without a place of their own at the camera.
TEST_F(GameSoundSystemTest, EachEventAsksForItsClip) {
    SceneObject* fishObject = world.Object("Fish");
    fishObject->transform().SetPosition({2.0f, 1.0f, 30.0f});
    auto* authored = fishObject->AddBehaviour<Corvel::EntityComponent>();
    authored->components.push_back(std::make_unique<GetFishEffectComponent>());
    Corvel::Entity* fish = authored->ToEntity();
    auto* caught = fish->GetComponent<GetFishEffectComponent>();
    Corvel::GameEvent& events = world.Events();
    const glm::vec3 camera{0.0f, 48.0f, -53.0f};

    struct Case {
        const char* what;
        std::function<void()> raise;
        const AudioClip* clip;  // nullptr: nothing is heard
        glm::vec3 at;
    } cases[] = {
        {"a catch",
         [&] { events.onCaughtFish.Raise(caught, nullptr); },
         &catchClip,
         {2.0f, 1.0f, 30.0f}},
        {"a fisherman bought", [&] { events.onAddCharacterButtonPushed.Raise(); }, &purchaseClip,
         camera},
        {"income bought", [&] { events.onIncomeUpButtonPushed.Raise(); }, &purchaseClip, camera},
        {"a rod bought", [&] { events.onRodEnhanceButtonPushed.Raise(); }, &purchaseClip, camera},
        {"a lock paid for", [&] { events.onUnlockObjectByMoney.Raise(180); }, &purchaseClip,
         camera},
        {"a spot unlocked", [&] { events.onUnlockObject.Raise(); }, &unlockClip, camera},
        // Heard through the merge effect's spawn sound, and the catch's money text's.
        {"the merge button", [&] { events.onMergeCharacterButtonPushed.Raise(); }, nullptr, {}},
        {"a merge", [&] { events.onCharacterMerged.Raise(); }, nullptr, {}},
        {"money changing", [&] { events.onFluctuateMoney.Raise(); }, nullptr, {}},
        {"a catch of nothing", [&] { events.onCaughtFish.Raise(nullptr, nullptr); }, &catchClip,
         camera},
    };
    for (const Case& c : cases) {
        Time::BeginFrame(1.0f);  // well past the interval between two starts of one clip
        // Counting from just before the event keeps the cases independent of earlier plays: a cue
        // takes the list from n to n + 1, a silent event leaves it at n.
        const std::size_t before = device->plays.size();
        c.raise();
        if (!c.clip) {
            EXPECT_EQ(device->plays.size(), before) << c.what;
            continue;
        }
        // Stops the test here on failure, since back() needs a play in the list and the pool
        // lookup by at() needs an entry for the clip.
        ASSERT_EQ(device->plays.size(), before + 1) << c.what;
        EXPECT_EQ(device->plays.back().clip, c.clip) << c.what;
        const AudioSource* source = nullptr;  // the one playing: the others have finished
        for (AudioSource* s : sound->soundFXPools.at(c.clip).sources)
            if (s->IsPlaying()) source = s;
        ASSERT_NE(source, nullptr) << c.what;
        EXPECT_EQ(source->transform()->Position(), c.at) << c.what;
        // Four cases in a row share purchaseClip, and the search above takes any source of its
        // pool that is playing. Ending the sound and running a frame keeps a leftover from being
        // mistaken for the next case's source.
        device->FinishAll();
        world.Frames(1, 1.0f);
    }
}

TEST(GameSoundContent, TheShippedCuesAndEffectsHaveTheirClips) {
    SystemWorld world;
    AssetDatabase::SetContentRoot(ANGLERS_CONTENT_DIR);
    GameSoundSystem cues;
    // Nothing else fills the cues here: their clips come from OnLoaded reading the content root,
    // which is therefore set first.
    cues.OnLoaded();
    for (AudioClip* clip : {cues.catchSound, cues.purchaseSound, cues.unlockSound}) {
        ASSERT_NE(clip, nullptr) << AssetDatabase::Report().ToString();
        EXPECT_FALSE(clip->Samples().empty());
    }
    for (const char* effect : {"templates/effects/MergeEffect", "templates/effects/MoneyEffect",
                               "templates/effects/TapEffect"}) {
        auto* authored = AssetDatabase::LoadTemplate<Corvel::EntityComponent>(effect);
        ASSERT_NE(authored, nullptr) << effect;
        const Corvel::SpawnSoundComponent* spawn = nullptr;
        // The sound is one component among the others in a template, so it is found by its type.
        // If a template had two, the last would be the one checked.
        for (auto& component : authored->components)
            if (auto* s = dynamic_cast<Corvel::SpawnSoundComponent*>(component.get())) spawn = s;
        ASSERT_NE(spawn, nullptr) << effect;
        ASSERT_NE(spawn->spawnSound, nullptr) << effect;
        EXPECT_FALSE(spawn->spawnSound->Samples().empty()) << effect;
    }
    EXPECT_TRUE(AssetDatabase::Report().Empty()) << AssetDatabase::Report().ToString();
    AssetDatabase::Reset();
}

}  // namespace
