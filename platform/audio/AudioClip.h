// AudioClip: a short sound, authored as tones ({"type": "AudioClip", "synth": {...}}) and
// checked when it is loaded and rendered to 16-bit mono samples once, when they are first
// asked for (a start or a content check that plays nothing renders nothing). Nothing is downloaded
// or read besides the description. A description with wrong numbers is a content problem at the
// value at fault, and the clip stays silent: a broken clip never stops the game, and never asks for
// an absurd amount of memory.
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

    // Checks the description. The problems carry the JSON pointer of the value at fault
    // (no file); with any problem the clip has no samples.
    std::vector<ContentProblem> Build();
    void AfterLoad(ContentLoader& content) override;

    // Rendered on the first call (main thread), kept after.
    const std::vector<std::int16_t>& Samples() const;
    float Seconds() const;

private:
    void Check(const AudioSynth& tone, const std::string& pointer,
               std::vector<ContentProblem>& problems) const;
    void Render(const AudioSynth& tone, std::vector<float>& mix) const;
    void RenderAll() const;

    bool valid = false;
    mutable bool rendered = false;
    mutable std::vector<std::int16_t> samples;
};
