// AudioSynth: one tone of a clip as a designer writes it: a wave at a frequency that may
// glide to another, starting some time into the clip, shaped by a rise and a fall. A clip
// mixes its tones; the clip checks the numbers and renders them.
#pragma once

#include <string>

struct AudioSynth {
    std::string wave = "sine";  // sine, square, triangle, saw or noise
    float frequency = 440.0f;   // Hz at the start
    float endFrequency = 0.0f;  // Hz at the end; 0 keeps the start frequency
    float start = 0.0f;         // seconds into the clip
    float duration = 0.0f;      // seconds the tone lasts; a clip's "synth" without one is no tone
    float attack = 0.005f;      // seconds rising from silence to full
    float decay = 0.05f;        // seconds falling to silence at the end
    float volume = 0.5f;        // 0..1

    template <class V>
    void Fields(V& v) {
        v("wave", wave);
        v("frequency", frequency);
        v("endFrequency", endFrequency);
        v("start", start);
        v("duration", duration);
        v("attack", attack);
        v("decay", decay);
        v("volume", volume);
    }
};
