// One whole frame of the shipped game (engine tick and every system) with every place of
// every spot taken and fish in flight, and the same on a level with ten times the spots
// and fishermen.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "ShippedGame.h"
#include "shell/GameMain.h"

namespace {

void RunFrames(benchmark::State& state, int copies) {
    std::string error;
    bench::ShippedGame* shipped = bench::Shipped(copies, error);
    if (!shipped) {
        state.SkipWithError(error.c_str());
        return;
    }
    SteppedGame& game = *shipped->game;
    const auto before = AllocationCounter::Count();
    for (auto _ : state) game.Step();
    AllocationCounter::Report(state, before);
    state.counters["fishermen"] =
        static_cast<double>(game.Main()->gameStat.characterComponents.size());
}

void BM_LogicFrameShippedFull(benchmark::State& state) {
    RunFrames(state, 1);
}
BENCHMARK(BM_LogicFrameShippedFull)->Unit(benchmark::kMicrosecond);

void BM_LogicFrameTenfold(benchmark::State& state) {
    RunFrames(state, 10);
}
BENCHMARK(BM_LogicFrameTenfold)->Unit(benchmark::kMicrosecond);

// One "state" answer of the control interface on the full shipped game, as a front end
// receives it: the command line in, the answer's text out.
void BM_ControlStateAnswer(benchmark::State& state) {
    std::string error;
    bench::ShippedGame* shipped = bench::Shipped(1, error);
    if (!shipped) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string command = R"({"cmd":"state"})";
    std::size_t bytes = 0;
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        std::string answer = shipped->control->Handle(command);
        bytes = answer.size();
        benchmark::DoNotOptimize(answer);
    }
    AllocationCounter::Report(state, before);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ControlStateAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace
