// AudioClip: the checks and the renderer. Each tone is its wave times an envelope that
// rises in a straight line over `attack` and falls along a square curve over the last
// `decay` seconds (a plucked string rather than a fade), times its volume; the tones are
// summed, clipped to -1..1 and stored as 16-bit samples.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/content/ContentLoader.h"

namespace {

enum class Wave { Sine, Square, Triangle, Saw, Noise, Unknown };

// The match is exact and case-sensitive: "Sine" gives Unknown, which Check reports as a problem on
// the tone's "wave".
Wave WaveNamed(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    return Wave::Unknown;
}

// One period of each wave for a phase in 0..1; every wave but noise starts at 0.
float WaveAt(Wave wave, float phase, std::uint32_t& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0f * std::numbers::pi_v<float> * phase);
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        // Three straight pieces that meet at their ends: both formulas give 1 at phase 0.25 and -1
        // at 0.75, so there is no jump. Phase 0.5 gives 2 - 2 = 0.
        case Wave::Triangle:
            if (phase < 0.25f) return 4.0f * phase;
            if (phase < 0.75f) return 2.0f - 4.0f * phase;
            return 4.0f * phase - 4.0f;
        // Climbs from 0 towards 1, drops to -1 at half the period and climbs back towards 0; phase
        // 0.75 gives -0.5.
        case Wave::Saw:
            return phase < 0.5f ? 2.0f * phase : 2.0f * phase - 2.0f;
        case Wave::Noise:
            // xorshift32: the same noise every run, so a clip always sounds the same.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // Maps the whole 32-bit range onto -1..1: 4294967295 / 2147483647.5 - 1 is 1. The
            // state must start non-zero, as shifts and xors of 0 stay 0.
            return static_cast<float>(noise) / 2147483647.5f - 1.0f;
        case Wave::Unknown:
            break;
    }
    return 0.0f;
}

std::string Member(const std::string& pointer, const char* name) {
    return pointer + "/" + name;
}

}  // namespace

// Asking for the length renders the clip if that has not happened yet. 22050 samples at 44100 Hz
// give 0.5; a clip that failed its checks gives 0.
float AudioClip::Seconds() const {
    return sampleRate > 0 ? static_cast<float>(Samples().size()) / static_cast<float>(sampleRate)
                          : 0.0f;
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
    if (!rendered) {
        // Set for an invalid clip too, so its empty result is final until the next Build.
        rendered = true;
        if (valid) RenderAll();
    }
    return samples;
}

void AudioClip::AfterLoad(ContentLoader& content) {
    for (const ContentProblem& problem : Build()) content.Problem(problem.pointer, problem.message);
}

std::vector<ContentProblem> AudioClip::Build() {
    // Starting from a blank state lets Build run again after the description changes: the old
    // samples go, and the next Samples call renders new ones.
    samples.clear();
    valid = false;
    rendered = false;
    std::vector<ContentProblem> problems;
    if (sampleRate < MinSampleRate || sampleRate > MaxSampleRate) {
        problems.push_back({"", "/sampleRate",
                            "the sample rate must be " + std::to_string(MinSampleRate) + " to " +
                                std::to_string(MaxSampleRate) + " Hz"});
        return problems;  // the frequencies cannot be judged without it
    }
    // Only an exact 0 means "no tone". A negative or NaN duration counts as a tone, so Check
    // reports it instead of the clip ignoring it.
    const bool hasSynth = synth.duration != 0.0f;
    if (!hasSynth && tones.empty())
        problems.push_back({"", "/synth/duration", "a clip needs a tone with a duration"});
    if (hasSynth) Check(synth, "/synth", problems);
    // Unlike `synth`, an entry in this list is checked even with a duration of 0, and is then a
    // problem.
    for (std::size_t i = 0; i < tones.size(); ++i)
        Check(tones[i], "/tones/" + std::to_string(i), problems);
    valid = problems.empty();
    return problems;
}

// Relies on Build having accepted the numbers. Tones are summed as floats and clipped only at the
// end, so 0.8 + 0.7 = 1.5 becomes 1 and is stored as 32767, where adding 16-bit values could
// overflow.
void AudioClip::RenderAll() const {
    std::vector<float> mix;
    if (synth.duration != 0.0f) Render(synth, mix);
    for (const AudioSynth& tone : tones) Render(tone, mix);
    samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        samples[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(mix[i], -1.0f, 1.0f) * 32767.0f));
}

// Written as "not within" so that a NaN fails every check.
void AudioClip::Check(const AudioSynth& tone, const std::string& pointer,
                      std::vector<ContentProblem>& problems) const {
    auto problem = [&](const char* member, std::string message) {
        problems.push_back({"", Member(pointer, member), std::move(message)});
    };
    if (WaveNamed(tone.wave) == Wave::Unknown)
        problem("wave",
                "unknown wave \"" + tone.wave + "\" (sine, square, triangle, saw or noise)");
    // A sampled signal cannot carry a frequency above half its rate; at 44100 Hz the limit is
    // 22050.
    const float nyquist = static_cast<float>(sampleRate) / 2.0f;
    const std::string range = "must be above 0 and at most half the sample rate (" +
                              std::to_string(static_cast<int>(nyquist)) + " Hz)";
    if (!(tone.frequency > 0.0f && tone.frequency <= nyquist)) problem("frequency", range);
    if (!(tone.endFrequency == 0.0f || (tone.endFrequency > 0.0f && tone.endFrequency <= nyquist)))
        problem("endFrequency", "0 (no glide) or a frequency that " + range);
    if (!(tone.start >= 0.0f && tone.start < MaxSeconds))
        problem("start", "must be 0 or more and below the longest clip");
    // Limits the end of the tone, not just its length: start 9.5 with duration 1 ends at 10.5 and
    // fails. This keeps the mix to 960000 samples at the highest rate.
    if (!(tone.duration > 0.0f && tone.start + tone.duration <= MaxSeconds))
        problem("duration", "must be above 0, and the tone must end within " +
                                std::to_string(static_cast<int>(MaxSeconds)) + " s");
    if (!(tone.attack >= 0.0f)) problem("attack", "must be 0 or more");
    if (!(tone.decay >= 0.0f)) problem("decay", "must be 0 or more");
    // Judged only when both values pass on their own, so a negative one is not reported twice.
    // With the default attack and decay, a tone shorter than about 0.055 s fails here.
    if (tone.attack >= 0.0f && tone.decay >= 0.0f && !(tone.attack + tone.decay <= tone.duration))
        problem("decay", "the attack and the decay must fit in the duration");
    if (!(tone.volume >= 0.0f && tone.volume <= 1.0f)) problem("volume", "must be 0 to 1");
}

void AudioClip::Render(const AudioSynth& tone, std::vector<float>& mix) const {
    const float rate = static_cast<float>(sampleRate);
    const auto first = static_cast<std::size_t>(std::lround(tone.start * rate));
    const auto count = static_cast<std::size_t>(std::lround(tone.duration * rate));
    // Only ever grows the mix, keeping what earlier tones added. Start 0.5 and duration 0.25 at
    // 44100 Hz need 22050 + 11025 = 33075 samples.
    if (mix.size() < first + count) mix.resize(first + count, 0.0f);
    const Wave wave = WaveNamed(tone.wave);
    const float endFrequency = tone.endFrequency > 0.0f ? tone.endFrequency : tone.frequency;
    std::uint32_t noise = 0x9E3779B9u;
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        float envelope = tone.attack > 0.0f && t < tone.attack ? t / tone.attack : 1.0f;
        const float left = tone.duration - t;
        // The fall is squared: with a decay of 0.05 and 0.025 s left, u is 0.5 and the level 0.25.
        if (tone.decay > 0.0f && left < tone.decay) {
            const float u = std::max(left, 0.0f) / tone.decay;
            envelope *= u * u;
        }
        mix[first + i] += WaveAt(wave, static_cast<float>(phase), noise) * envelope * tone.volume;
        const float frequency =
            tone.frequency + (endFrequency - tone.frequency) * (t / tone.duration);
        // Adding up small steps keeps the wave unbroken while the frequency glides; a glide from
        // 440 to 880 steps at 660 halfway through.
        phase += frequency / rate;
        // Keeps the phase within one period, which the pieces in WaveAt depend on.
        phase -= std::floor(phase);
    }
}
