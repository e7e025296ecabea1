// ShippedGame: the shipped game booted headless for the frame benchmarks, on a memory
// store holding a record with a fisherman on every place of every spot and the tutorial
// done, then run long enough that every rod is mid-cycle, fish are in flight and the
// pool holds what a steady stream of catches needs. With `copies` above 1 the level is
// a copy of the shipped one whose every spot is repeated that many times, side by side
// further out over the water.
//
// Booting and warming a big level costs seconds, so the game last asked for is kept and
// handed to the next run asking for the same one (a benchmark runs several times).
#pragma once

#include <memory>
#include <string>

#include "app/ControlInterface.h"
#include "app/SteppedGame.h"

namespace bench {

struct ShippedGame {
    int copies = 1;
    std::string contentRoot;
    std::unique_ptr<SteppedGame> game;
    std::unique_ptr<ControlInterface> control;
};

// Null with `error` set when the game could not be booted.
ShippedGame* Shipped(int copies, std::string& error);

}  // namespace bench
