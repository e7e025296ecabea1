// An hour of game time played by the bot from a fresh save, in one process on one core:
// the engine, every system, and the bot's share (its state answers, decisions and
// touches). The figure to watch is gameSecondsPerWallSecond. A second case prices the
// bot's look at the game alone: one state answer and one decision on it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "AllocationCounter.h"
#include "ShippedGame.h"
#include "app/sim/Bot.h"
#include "app/sim/SimRun.h"
#include "framework/ECSDefinition.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

// The bot's look at the full shipped game: the state answer and a decision on it. First:
// a played hour resets the process-wide state the kept shipped game stands on.
void BM_BotDecision(benchmark::State& state) {
    std::string error;
    bench::ShippedGame* shipped = bench::Shipped(1, error);
    if (!shipped) {
        state.SkipWithError(error.c_str());
        return;
    }
    sim::BotTuning tuning;
    tuning.tapsPerSecond = 0;
    sim::Bot bot(tuning);
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        const auto answer = shipped->control->State();
        benchmark::DoNotOptimize(bot.Decide(answer));
    }
    AllocationCounter::Report(state, before);
}
BENCHMARK(BM_BotDecision)->Unit(benchmark::kMicrosecond);

void BM_SimulateOneGameHour(benchmark::State& state) {
    sim::SimOptions options;
    options.seed = 1;
    options.minutes = 60;
    options.memoryStore = true;
    options.stopWhenFinished = false;  // a whole hour, also past the last level
    options.contentDir = ANGLERS_CONTENT_DIR;
    double gameSeconds = 0, wallSeconds = 0, botSeconds = 0;
    long frames = 0;
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        // Other benchmarks leave their own entity types behind.
        Corvel::ECSDefinitionReset::Run();
        const auto start = std::chrono::steady_clock::now();
        const sim::RunOutcome run = sim::SimRun::Play(options);
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (run.status != 0) {
            state.SkipWithError(run.message.c_str());
            return;
        }
        gameSeconds += run.record.gameSeconds;
        frames += run.frames;
        botSeconds += run.decisionWallSeconds;
    }
    AllocationCounter::Report(state, before, static_cast<double>(frames) / state.iterations());
    state.counters["gameSecondsPerWallSecond"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["usPerFrame"] = frames > 0 ? wallSeconds * 1e6 / frames : 0;
    state.counters["botShare"] = wallSeconds > 0 ? botSeconds / wallSeconds : 0;
}
BENCHMARK(BM_SimulateOneGameHour)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
