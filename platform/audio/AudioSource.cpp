// AudioSource: voices are taken lazily, so a source that never plays costs the device
// nothing, and one left over from a replaced device is forgotten rather than reused.
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip(other.clip), volume(other.volume), loop(other.loop) {}

AudioSource::~AudioSource() {
    if (HasVoice()) AudioOutput::Backend().DestroyVoice(voice);
}

bool AudioSource::HasVoice() const {
    return voice >= 0 && generation == AudioOutput::Generation();
}

int AudioSource::Voice() {
    if (!HasVoice()) {
        voice = AudioOutput::Backend().CreateVoice();
        generation = AudioOutput::Generation();
    }
    return voice;
}

void AudioSource::Play() {
    if (!clip || clip->Samples().empty()) return;
    const int v = Voice();
    if (v >= 0) AudioOutput::Backend().Play(v, *clip, volume, loop);
}

void AudioSource::PlayOneShot(AudioClip& shot) {
    clip = &shot;
    loop = false;
    Play();
}

void AudioSource::Stop() {
    if (HasVoice()) AudioOutput::Backend().Stop(voice);
}

bool AudioSource::IsPlaying() {
    return HasVoice() && AudioOutput::Backend().IsPlaying(voice);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (HasVoice()) AudioOutput::Backend().SetVolume(voice, volume);
}

void AudioSource::OnDisable() {
    Stop();
}
