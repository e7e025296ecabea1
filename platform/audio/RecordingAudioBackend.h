// RecordingAudioBackend: a sound device for tests. It keeps every play in order and the
// state of each voice; a clip plays until the test says it has finished, so time is
// driven by hand, never by a clock.
#pragma once

#include <vector>

#include "platform/audio/IAudioBackend.h"

class RecordingAudioBackend : public IAudioBackend {
public:
    struct Played {
        int voice = -1;
        const AudioClip* clip = nullptr;
        float volume = 0.0f;
        bool loop = false;
    };
    struct Voice {
        bool alive = true;
        bool playing = false;
        bool loop = false;
        float volume = 0.0f;
        const AudioClip* clip = nullptr;
    };

    int CreateVoice() override {
        voices.push_back(Voice{});
        return static_cast<int>(voices.size()) - 1;
    }
    void DestroyVoice(int voice) override {
        if (Voice* v = Find(voice)) *v = Voice{false};
    }
    void Play(int voice, const AudioClip& clip, float volume, bool loop) override {
        plays.push_back(Played{voice, &clip, volume, loop});
        if (Voice* v = Find(voice)) *v = Voice{true, true, loop, volume, &clip};
    }
    void Stop(int voice) override {
        if (Voice* v = Find(voice)) v->playing = false;
    }
    void SetVolume(int voice, float volume) override {
        if (Voice* v = Find(voice)) v->volume = volume;
    }
    bool IsPlaying(int voice) override {
        Voice* v = Find(voice);
        return v && v->playing;
    }
    void SetMuted(bool value) override { muted = value; }

    // Every clip played once reaches its end; looping ones go on.
    void FinishAll() {
        for (Voice& v : voices)
            if (!v.loop) v.playing = false;
    }
    int VoicesAlive() const {
        int n = 0;
        for (const Voice& v : voices) n += v.alive ? 1 : 0;
        return n;
    }
    Voice* Find(int voice) {
        if (voice < 0 || voice >= static_cast<int>(voices.size())) return nullptr;
        Voice& v = voices[static_cast<std::size_t>(voice)];
        return v.alive ? &v : nullptr;
    }

    std::vector<Played> plays;
    std::vector<Voice> voices;
    bool muted = false;
};
