// Clips rendered from their tones: known samples of each wave, the envelope and the mix,
// and every broken description a problem at the value at fault, with the clip silent.
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "platform/PlatformTypes.h"
#include "platform/content/AssetDatabase.h"
#include "tests/platform/TempDirectory.h"

namespace {

// 8 kHz and 1 kHz: eight samples per period, so the waves' values are exact.
AudioClip OneTone(const std::string& wave, float seconds = 0.002f) {
    AudioClip clip;
    clip.sampleRate = 8000;
    clip.synth.wave = wave;
    clip.synth.frequency = 1000.0f;
    clip.synth.duration = seconds;
    // No attack, no decay and full volume leave the bare wave. Tests of the envelope or the mix
    // set these fields again.
    clip.synth.attack = 0.0f;
    clip.synth.decay = 0.0f;
    clip.synth.volume = 1.0f;
    // The clip is returned unbuilt, so a test can still change its fields before it calls Build to
    // render the samples.
    return clip;
}

// Turns values in -1..1 into the 16-bit samples expected of a clip. The factor is 32767 both ways,
// so -1 becomes -32767 and not -32768, and halves round away from zero: 0.5 gives 16383.5 and so
// 16384.
std::vector<int> Scaled(std::vector<float> values) {
    std::vector<int> out;
    for (float v : values) out.push_back(static_cast<int>(std::lround(v * 32767.0f)));
    return out;
}

// Widens the samples to int, so they can be compared directly with what Scaled returns.
std::vector<int> Samples(const AudioClip& clip) {
    return {clip.Samples().begin(), clip.Samples().end()};
}

TEST(AudioClipSynthesis, EachWaveGivesItsKnownSamples) {
    // This is the sine of 45 degrees, about 0.7071, the value one eighth of the way through a
    // period.
    const float h = std::numbers::sqrt2_v<float> / 2.0f;
    struct Case {
        const char* wave;
        // One period as eight samples, an eighth of a period apart, starting at phase 0. The saw
        // climbs to 0.75 and jumps to -1 at the half period, sample 4.
        std::vector<float> period;
    } cases[] = {
        {"sine", {0, h, 1, h, 0, -h, -1, -h}},
        {"square", {1, 1, 1, 1, -1, -1, -1, -1}},
        {"triangle", {0, 0.5f, 1, 0.5f, 0, -0.5f, -1, -0.5f}},
        {"saw", {0, 0.25f, 0.5f, 0.75f, -1, -0.75f, -0.5f, -0.25f}},
    };
    for (const Case& c : cases) {
        AudioClip clip = OneTone(c.wave);
        // Build returns the problems it found, so an empty result means that the clip was
        // rendered.
        ASSERT_TRUE(clip.Build().empty()) << c.wave;
        // The default 0.002 s at 8 kHz is 16 samples, two periods, so the expected period is
        // doubled. This also checks that the wave repeats cleanly.
        std::vector<float> twice = c.period;
        twice.insert(twice.end(), c.period.begin(), c.period.end());
        EXPECT_EQ(Samples(clip), Scaled(twice)) << c.wave;
        EXPECT_FLOAT_EQ(clip.Seconds(), 0.002f) << c.wave;
    }
}

TEST(AudioClipSynthesis, TheEnvelopeRisesStraightAndFallsAlongASquare) {
    AudioClip clip = OneTone("square", 0.002f);  // 16 samples, all +1 or -1 before shaping
    clip.synth.attack = 0.0005f;                 // 4 samples
    clip.synth.decay = 0.001f;                   // the last 8 samples
    clip.synth.volume = 0.5f;
    ASSERT_TRUE(clip.Build().empty());
    std::vector<float> expected;
    // The envelope is worked out separately here. Sample 2 is at 0.00025 s, half way up the
    // attack, so it is 1 × 0.5 × 0.5 = 0.25. Sample 12 has 0.0005 s left, half the decay, so it is
    // -1 × 0.25 × 0.5 = -0.125.
    for (int i = 0; i < 16; ++i) {
        const float t = static_cast<float>(i) / 8000.0f;
        float envelope = t < 0.0005f ? t / 0.0005f : 1.0f;
        const float left = 0.002f - t;
        if (left < 0.001f) envelope *= (left / 0.001f) * (left / 0.001f);
        expected.push_back((i % 8 < 4 ? 1.0f : -1.0f) * envelope * 0.5f);
    }
    EXPECT_EQ(Samples(clip), Scaled(expected));
    EXPECT_EQ(clip.Samples().front(), 0) << "no click at the start";
}

TEST(AudioClipSynthesis, TonesMixAtTheirStartsAndTheSumIsClipped) {
    AudioClip clip = OneTone("square", 0.001f);  // 8 samples
    // Copied from the clip's own tone, so the two differ only in their start.
    AudioSynth later = clip.synth;
    later.start = 0.0005f;             // from sample 4 on, for 8 samples
    // The listed tones are added to the clip's main one, so three tones sound in all. The clip
    // lasts until the latest of them ends: 4 + 8 = 12 samples. Only the first four samples, with a
    // sum of 2, really need clipping; from sample 4 on the sum is -2 + 1 = -1, and from sample 8
    // it is -1.
    clip.tones = {later, clip.synth};  // and the first one once more
    ASSERT_TRUE(clip.Build().empty());
    // 2 × (1,1,1,1,-1,-1,-1,-1) plus, from sample 4, 1,1,1,1,-1,-1,-1,-1; clipped to -1..1
    // rather than wrapping round the 16-bit range.
    EXPECT_EQ(Samples(clip), Scaled({1, 1, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST(AudioClipSynthesis, AGlideRaisesThePitchAndNoiseIsTheSameEveryTime) {
    AudioClip glide = OneTone("sine", 0.01f);
    glide.synth.frequency = 500.0f;
    glide.synth.endFrequency = 2000.0f;
    ASSERT_TRUE(glide.Build().empty());
    // Zero crossings come closer together as the pitch rises.
    std::vector<std::size_t> crossings;
    for (std::size_t i = 1; i < glide.Samples().size(); ++i)
        if ((glide.Samples()[i - 1] < 0) != (glide.Samples()[i] < 0)) crossings.push_back(i);
    // Stops the test here if there are too few crossings, since the next line reads the first two
    // and the last two.
    ASSERT_GE(crossings.size(), 6u);
    EXPECT_GT(crossings[1] - crossings[0], crossings.back() - crossings[crossings.size() - 2]);

    // Two separate clips are built one after the other, so equal samples show that the noise does
    // not depend on what was rendered before.
    AudioClip a = OneTone("noise", 0.01f), b = OneTone("noise", 0.01f);
    ASSERT_TRUE(a.Build().empty());
    ASSERT_TRUE(b.Build().empty());
    EXPECT_EQ(a.Samples(), b.Samples());
    // Guards against a noise that is merely constant, which would pass the comparison above.
    EXPECT_NE(a.Samples()[1], a.Samples()[2]);
}

// Loads clips through the asset database from files written into a temporary content folder. The
// types are registered first, so that the "AudioClip" named in a file can be created.
class AudioClipContent : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPlatformTypes();
        AssetDatabase::SetContentRoot(temp.path.string());
    }
    // The database is reached through static calls and its state outlives a test, so it is cleared
    // for the next one.
    void TearDown() override { AssetDatabase::Reset(); }

    void Write(const std::string& name, const std::string& json) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a test loads it.
        std::ofstream(temp.path / (name + ".json")) << json;
    }

    TempDirectory temp;
};

TEST_F(AudioClipContent, AGoodDescriptionLoadsAsItsSamples) {
    Write("Ding", R"({"type": "AudioClip", "sampleRate": 8000,
        "synth": {"wave": "sine", "frequency": 1000, "duration": 0.25, "attack": 0.01,
                  "decay": 0.2, "volume": 0.5}})");
    AudioClip* clip = AssetDatabase::Load<AudioClip>("Ding");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(AssetDatabase::Report().Empty()) << AssetDatabase::Report().ToString();
    // 0.25 s at 8000 samples a second is 2000 samples.
    EXPECT_EQ(clip->Samples().size(), 2000u);
}

TEST_F(AudioClipContent, ABrokenDescriptionIsAProblemAtTheValueAndTheClipIsSilent) {
    // A valid tone to build the cases from, so that each has a single fault. The late start ends
    // at 9.95 + 0.1 = 10.05 s and is reported at the duration. The long envelope, 0.08 + 0.05 =
    // 0.13 s for a tone of 0.1 s, is reported at the decay.
    const std::string tone = R"("wave": "sine", "frequency": 440, "duration": 0.1)";
    struct Case {
        const char* what;
        std::string body;
        // The JSON pointer of the value the problem must name, counted from the top of the file.
        const char* pointer;
    } cases[] = {
        {"unknown wave", R"("synth": {"wave": "sin", "frequency": 440, "duration": 0.1})",
         "/synth/wave"},
        {"no frequency", R"("synth": {"wave": "sine", "frequency": 0, "duration": 0.1})",
         "/synth/frequency"},
        {"above half the rate",
         R"("sampleRate": 8000, "synth": {"wave": "sine", "frequency": 4001, "duration": 0.1})",
         "/synth/frequency"},
        {"negative glide",
         R"("synth": {"wave": "sine", "frequency": 440, "endFrequency": -1, "duration": 0.1})",
         "/synth/endFrequency"},
        {"no tone at all", R"("synth": {"wave": "sine"})", "/synth/duration"},
        {"far too long (memory)",
         R"("synth": {"wave": "sine", "frequency": 440, "duration": 100000})", "/synth/duration"},
        {"starts too late",
         R"("synth": {)" + tone + R"(}, "tones": [{)" + tone + R"(, "start": 9.95}])",
         "/tones/0/duration"},
        {"negative start",
         R"("synth": {)" + tone + R"(}, "tones": [{)" + tone + R"(, "start": -1}])",
         "/tones/0/start"},
        {"envelope longer than the tone",
         R"("synth": {)" + tone + R"(, "attack": 0.08, "decay": 0.05})", "/synth/decay"},
        {"negative attack", R"("synth": {)" + tone + R"(, "attack": -0.01})", "/synth/attack"},
        {"too loud", R"("synth": {)" + tone + R"(, "volume": 1.5})", "/synth/volume"},
        {"sample rate", R"("sampleRate": 100, "synth": {)" + tone + "}", "/sampleRate"},
    };
    for (const Case& c : cases) {
        // Each case reuses the name Bad. Without the reset the database would hand back the clip
        // loaded for the case before and never read the new file.
        AssetDatabase::Reset();
        Write("Bad", R"({"type": "AudioClip", )" + c.body + "}");
        AudioClip* clip = AssetDatabase::Load<AudioClip>("Bad");
        // A broken description still gives a clip, only one without samples, so a caller gets
        // silence and not a null pointer.
        ASSERT_NE(clip, nullptr) << c.what;
        EXPECT_TRUE(clip->Samples().empty()) << c.what;
        bool found = false;
        // One matching problem is enough, and others may stand beside it. The file is compared by
        // its ending because the report puts the content folder's name in front.
        for (const ContentProblem& problem : AssetDatabase::Report().Problems())
            found |= problem.pointer == c.pointer && problem.file.ends_with("Bad.json");
        EXPECT_TRUE(found) << c.what << ": " << AssetDatabase::Report().ToString();
    }
}

}  // namespace
