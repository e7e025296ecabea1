// The sound service on the silent device: one effect played per frame, its source handed
// back when it ends and reused (no allocation in the steady state), and the cost of
// rendering a clip when it is loaded.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "framework/ECSDefinition.h"
#include "framework/MasterSystem.h"
#include "framework/services/SoundSystem.h"
#include "platform/PlatformTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

// The base tone sits in synth, and the loop adds three more to tones at 1.25, 1.5 and 1.75 times
// its frequency, starting at 0.1, 0.2 and 0.3.
AudioClip Chime() {
    AudioClip clip;
    clip.synth = {"triangle", 523.25f, 0.0f, 0.0f, 0.12f, 0.004f, 0.08f, 0.3f};
    for (int i = 1; i < 4; ++i) {
        // Copying the base tone, not the previous one, keeps the factors from compounding.
        AudioSynth tone = clip.synth;
        tone.frequency *= 1.0f + 0.25f * static_cast<float>(i);
        tone.start = 0.1f * static_cast<float>(i);
        clip.tones.push_back(tone);
    }
    // Only the last tone rings longer: starting at 0.3 and lasting 0.4, it ends at 0.7.
    clip.tones.back().duration = 0.4f;
    clip.tones.back().decay = 0.36f;
    return clip;
}

void BM_PlaySoundOneShot(benchmark::State& state) {
    const int clips = static_cast<int>(state.range(0));
    Corvel::ECSDefinitionReset::Run();
    Corvel::ECSDefinition::Init<Corvel::ComponentList<>, Corvel::GroupList<>>();
    RegisterPlatformTypes();
    AudioOutput::SetBackend(nullptr);
    Time::Reset();
    Scene level("Level");
    std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
    systems.push_back(Corvel::SoundSystem::WithSourcesIn(level));
    Corvel::MasterSystem host(nullptr, std::move(systems));
    auto* sound = static_cast<Corvel::SoundSystem*>(host.systems[0].get());
    std::vector<AudioClip> library(static_cast<std::size_t>(clips), Chime());
    for (AudioClip& clip : library) clip.Build();
    std::size_t next = 0;
    auto frame = [&] {
        sound->PlaySoundOneShot(&library[next], glm::vec3(1.0f, 0.0f, 2.0f));
        next = (next + 1) % library.size();
        Time::BeginFrame(1.0f / 60.0f);
        host.OnUpdate(1.0f / 60.0f);
    };
    for (int i = 0; i < 120; ++i) frame();  // every pool has its source

    const auto before = AllocationCounter::Count();
    for (auto _ : state) frame();
    AllocationCounter::Report(state, before);
    std::size_t sources = 0;
    for (auto& [clip, pool] : sound->soundFXPools) sources += pool.sources.size();
    state.counters["sources"] = static_cast<double>(sources);
    Corvel::ECSDefinitionReset::Run();
}
BENCHMARK(BM_PlaySoundOneShot)->ArgName("clips")->Arg(1)->Arg(6);

void BM_RenderClip(benchmark::State& state) {
    AudioClip clip = Chime();
    for (auto _ : state) {
        clip.Build();
        // Keeps the compiler from discarding the rendered samples as unused.
        benchmark::DoNotOptimize(clip.Samples().data());
    }
    state.counters["seconds"] = clip.Seconds();
}
BENCHMARK(BM_RenderClip)->Unit(benchmark::kMicrosecond);

}  // namespace
