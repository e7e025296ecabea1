// SoundSystem: pools keyed by the clip's identity, never by what it sounds like.
#include "framework/services/SoundSystem.h"

#include "framework/Entity.h"
#include "framework/GameEvent.h"
#include "framework/services/SpawnSoundComponent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace Corvel {

// Plays one-shot clips through a pool of copied sources per clip. Events reach PlaySoundOneShot
// directly or by way of OnSpawnedEntity, and it takes an inactive source from the clip's pool or
// has NewSource copy the model. An object's active state is the pool's busy mark: playing sets it
// and OnUpdate clears it once the source falls silent. If OnUpdate stopped running, no source
// would come free and each accepted play would add another.
SoundSystem::SoundSystem(AudioSource* bgmSound, AudioSource* ambientSound,
                         AudioSource* soundFXModel)
    : bgmSound(bgmSound), ambientSound(ambientSound), soundFXModel(soundFXModel) {}

std::unique_ptr<SoundSystem> SoundSystem::WithSourcesIn(Scene& scene) {
    SceneObject* root = scene.CreateObject("Sound");
    // Each source gets its own child object, so switching one object on or off leaves the others
    // alone. NewSource places its copies under the same root, because it uses the model's parent.
    auto source = [&](const char* name, bool loop) {
        auto* made = scene.CreateObject(name, &root->transform())->AddBehaviour<AudioSource>();
        made->loop = loop;
        return made;
    };
    AudioSource* bgm = source("BGM", true);
    AudioSource* ambient = source("Ambient", true);
    AudioSource* model = source("SoundFX", false);
    return std::make_unique<SoundSystem>(bgm, ambient, model);
}

void SoundSystem::SetupEvents() {
    gameEvent->onSpawnedEntity.Subscribe<&SoundSystem::OnSpawnedEntity>(this);
    gameEvent->onChangeSoundFXVolume.Subscribe<&SoundSystem::OnChangedSoundFXVolume>(this);
    gameEvent->onChangeBGMVolume.Subscribe<&SoundSystem::OnChangedBGMVolume>(this);
    gameEvent->onChangeAmbientSoundVolume.Subscribe<&SoundSystem::OnChangeAmbientSoundVolume>(this);
    gameEvent->onPlaySound.Subscribe<&SoundSystem::PlaySoundOneShot>(this);
}

// Hands finished sources back to their pools.
void SoundSystem::OnUpdate(float) {
    for (auto& [clip, pool] : soundFXPools)
        for (AudioSource* source : pool.sources) {
            SceneObject* object = source->sceneObject();
            if (object->ActiveSelf() && !source->IsPlaying()) object->SetActive(false);
        }
}

void SoundSystem::OnSpawnedEntity(Entity* entity) {
    if (!entity) return;
    auto* sound = entity->GetComponent<SpawnSoundComponent>();
    if (!sound || !sound->spawnSound) return;
    PlaySoundOneShot(sound->spawnSound,
                     entity->transform ? entity->transform->Position() : glm::vec3(0.0f));
}

void SoundSystem::OnChangedSoundFXVolume(float volume) {
    soundFXVolume = volume;
}

void SoundSystem::OnChangedBGMVolume(float volume) {
    bgmSoundVolume = volume;
    SetAudioSourceVolulme(bgmSound, volume);
}

void SoundSystem::OnChangeAmbientSoundVolume(float volume) {
    ambientSoundVolume = volume;
    SetAudioSourceVolulme(ambientSound, volume);
}

void SoundSystem::SetAudioSourceVolulme(AudioSource* source, float volume) {
    if (source) source->SetVolume(volume);
}

void SoundSystem::PlaySoundOneShot(AudioClip* clip, glm::vec3 position) {
    if (!clip || !soundFXModel) return;
    const float now = Time::TimeSinceLevelLoad();
    // The created flag lets a clip's first request skip the interval test. A new pool's
    // lastPlayedTime is 0, so a first request 0.05 s after the level loads would otherwise be
    // dropped as too soon.
    auto [entry, created] = soundFXPools.try_emplace(clip);
    SoundFXPool& pool = entry->second;
    // With an interval of 0.1, a clip started at 2.00 is refused at 2.05 and accepted at 2.12. A
    // refused request leaves lastPlayedTime alone, so repeated requests cannot keep pushing the
    // next start back.
    if (!created && now - pool.lastPlayedTime < minSoundFrameInterval) return;
    pool.lastPlayedTime = now;
    for (AudioSource* source : pool.sources) {
        SceneObject* object = source->sceneObject();
        if (object->ActiveSelf()) continue;
        source->volume = soundFXVolume;
        // Switching the object on also reserves it: a later request passes over this source until
        // OnUpdate has switched it off.
        object->SetActive(true);
        object->transform().SetPosition(position);
        source->PlayOneShot(*clip);
        return;
    }
    // Reached only when every pooled source is busy or the pool is empty. If no copy can be made,
    // the sound is dropped.
    AudioSource* source = NewSource();
    if (!source) return;
    source->transform()->SetPosition(position);
    source->volume = soundFXVolume;
    source->PlayOneShot(*clip);
    pool.sources.push_back(source);
}

AudioSource* SoundSystem::NewSource() {
    SceneObject* model = soundFXModel->sceneObject();
    if (!model || !model->scene()) return nullptr;
    SceneObject* copy = Instantiate(*model, *model->scene(), model->transform().parent());
    if (!copy) return nullptr;
    copy->SetActive(true);  // a switched-off model still gives a source that plays
    return copy->GetComponent<AudioSource>();
}

}  // namespace Corvel
