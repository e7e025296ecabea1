// AudioClip: a short sound, authored as tones ({"type": "AudioClip", "synth": {...}}) and
// rendered to 16-bit mono samples once, when it is loaded, so that playing it costs
// nothing. Nothing is downloaded or read besides the description. A description with
// wrong numbers is a content problem at the value at fault, and the clip stays silent:
// a broken clip never stops the game, and never asks for an absurd amount of memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioSynth.h"
#include "platform/content/ContentProblem.h"
#include "platform/content/DataAsset.h"

class AudioClip : public DataAsset {
public:
    static constexpr int MinSampleRate = 8000;
    static constexpr int MaxSampleRate = 96000;
    // No effect runs longer; it bounds the memory a clip can take.
    static constexpr float MaxSeconds = 10.0f;

    int sampleRate = 44100;
    AudioSynth synth;               // the tone (none while its duration is 0)
    std::vector<AudioSynth> tones;  // more tones mixed with it

    template <class V>
    void Fields(V& v) {
        v("sampleRate", sampleRate);
        v("synth", synth);
        v("tones", tones);
    }

    // Checks the description and renders it. The problems carry the JSON pointer of the
    // value at fault (no file); with any problem the clip has no samples.
    std::vector<ContentProblem> Build();
    void AfterLoad(ContentLoader& content) override;

    const std::vector<std::int16_t>& Samples() const { return samples; }
    float Seconds() const;

private:
    void Check(const AudioSynth& tone, const std::string& pointer,
               std::vector<ContentProblem>& problems) const;
    void Render(const AudioSynth& tone, std::vector<float>& mix) const;

    std::vector<std::int16_t> samples;
};
