// SimRun: one bot game in this process. It sets up the content, the store (a fresh
// temporary data folder unless told otherwise), boots the headless game, and then loops:
// read the state, note what the run record wants from it, let the bot decide, play its
// gestures as touches, step the rest of the frames until the next decision. It stops when
// the last stage of the last level is clear, at the asked game time or the cap, at the
// first broken invariant, or (soak) at the asked number of catches.
//
// The record holds game time only, so the same seed gives the same record byte for byte;
// the wall clock is read only for the speed figures beside it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/sim/RunRecord.h"
#include "app/sim/SimOptions.h"

class GameMain;

namespace sim {

// What a soak run measured.
struct SoakFigures {
    long long catches = 0;
    long frames = 0;
    double wallSeconds = 0;
    double framesPerWallSecond = 0;
    long peakKilobytes = 0;           // the process's peak resident memory
    long firstTenthKilobytes = 0;     // resident memory when a tenth of the catches was made
    long lastTenthKilobytes = 0;      // and at the end
    double growthPercent = 0;         // last over first tenth
    bool allocationsCounted = false;  // the executable counts allocations
    double allocationsPerFrame = 0;   // in frames between decisions, after the first tenth
    std::size_t peakSceneObjects = 0;
};

struct RunOutcome {
    RunRecord record;
    int status = 0;       // 0 fine; see SimProgram for the others
    std::string message;  // why it could not run, when status is not 0
    double wallSeconds = 0;
    long frames = 0;
    long decisions = 0;
    double decisionWallSeconds = 0;  // reading the state and deciding: the bot's share
    SoakFigures soak;
};

class SimRun {
public:
    static constexpr int ContentError = 2;
    static constexpr int StartError = 1;
    static constexpr int InvariantBroken = 3;
    static constexpr int Stopped = 130;  // a stop signal (Ctrl-C) ended the run early

    // A hook the tests use to break the game on purpose: called once, at the first
    // decision at or after the given game second, with the running game.
    struct Sabotage {
        double atSeconds = 0;
        std::function<void(GameMain&)> act;
    };

    static RunOutcome Play(const SimOptions& options);
    static RunOutcome Play(const SimOptions& options, const Sabotage& sabotage);
};

}  // namespace sim
