// SoundSystem: the sound service. It plays an entity's spawn sound when the entity is
// announced, and any clip another system asks for; keeps a small pool of audio sources per
// clip, lets one clip start at most once per `minSoundFrameInterval`, and applies the
// three volume settings (music and ambience at once, effects from their next start).
//
// An effect source whose clip has ended is switched off each frame, so the next play of
// that clip reuses it: a pool only grows while its sounds overlap. The first request for a
// clip is heard too; it makes the pool and plays on its first source.
#pragma once

#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"
#include "framework/services/SoundFXPool.h"

class AudioClip;
class AudioSource;
class Scene;

namespace Corvel {

class Entity;

class SoundSystem : public AGameSystem, public IUpdateSystem {
public:
    // The music, ambience and effect-model sources, in that order. Effect sources are
    // copies of the model, made beside it in its scene.
    SoundSystem(AudioSource* bgmSound, AudioSource* ambientSound, AudioSource* soundFXModel);
    // The service with its three sources on a "Sound" object made in the scene.
    static std::unique_ptr<SoundSystem> WithSourcesIn(Scene& scene);

    AudioSource* bgmSound = nullptr;
    AudioSource* ambientSound = nullptr;
    AudioSource* soundFXModel = nullptr;
    std::unordered_map<const AudioClip*, SoundFXPool> soundFXPools;
    float soundFXVolume = 1.0f;
    float ambientSoundVolume = 1.0f;
    float bgmSoundVolume = 1.0f;
    float minSoundFrameInterval = 0.1f;

    void SetupEvents() override;
    void OnUpdate(float deltaTime) override;

    void OnSpawnedEntity(Entity* entity);
    void OnChangedSoundFXVolume(float volume);
    void OnChangedBGMVolume(float volume);
    void OnChangeAmbientSoundVolume(float volume);
    void SetAudioSourceVolulme(AudioSource* source, float volume);
    void PlaySoundOneShot(AudioClip* clip, glm::vec3 position);

private:
    AudioSource* NewSource();
};

}  // namespace Corvel
