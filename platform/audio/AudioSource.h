// AudioSource: a behaviour that plays clips through the installed sound device. It takes
// a voice from the device the first time it plays and gives it back when it goes. A copy
// (Instantiate) keeps the authored clip, volume and loop, never the voice. Deactivating
// its object stops the sound.
#pragma once

#include <cstdint>

#include "platform/scene/Behaviour.h"

class AudioClip;

class AudioSource : public Behaviour {
public:
    AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool loop = false;

    template <class V>
    void Fields(V& v) {
        v("clip", clip);
        v("volume", volume);
        v("loop", loop);
    }

    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // Plays `clip` from its start (nothing for no clip or a silent one).
    void Play();
    // Makes `shot` the clip and plays it once.
    void PlayOneShot(AudioClip& shot);
    void Stop();
    bool IsPlaying();
    // Sets the volume, also of the sound playing now.
    void SetVolume(float value);

    void OnDisable() override;

private:
    // The voice of the current device; -1 when it has none.
    int Voice();
    bool HasVoice() const;

    int voice = -1;
    std::uint64_t generation = 0;
};
