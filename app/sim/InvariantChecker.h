// InvariantChecker: reads the running game's real state at the end of every frame and
// stops at the first rule it finds broken: money never negative; a fishing place holds at
// most one fisherman and a fisherman stands at most at one place; every fisherman is in
// the registry exactly once; a stage's target counts never exceed its targets nor what
// was caught there; the record read back after a save matches the running game; the
// scene (and so the pool) never grows past a bound. It sits inside the game process, as
// an engine hook of the FrameEnd phase: after the frame's progress is written, so the
// record read back is the frame's own. The bot never reads it.
//
// The last few game events are kept in a fixed ring, so a break can say what led to it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/RunRecord.h"

class SteppedGame;

namespace sim {

class InvariantChecker {
public:
    struct Limits {
        std::size_t maxSceneObjects = 6000;
    };

    // Starts checking from the next frame of the game, which must have booted.
    explicit InvariantChecker(SteppedGame& game, Limits limits);
    explicit InvariantChecker(SteppedGame& game) : InvariantChecker(game, Limits{}) {}
    InvariantChecker(const InvariantChecker&) = delete;
    InvariantChecker& operator=(const InvariantChecker&) = delete;
    ~InvariantChecker();

    bool Broken() const;
    const std::vector<BrokenInvariant>& Breaks() const;
    // Frames checked, fish caught, saves read back, and the largest scene seen.
    long Frames() const;
    long long Catches() const;
    long SavesChecked() const;
    std::size_t PeakSceneObjects() const;
    // Allocations the checker made itself (reading records back), to leave out of the
    // game's own figures.
    std::uint64_t OwnAllocations() const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl;  // shared with the engine hook, which outlives us
};

}  // namespace sim
