// TouchInfo: the phase of one finger as the game sees it: the device's touch phases plus
// None for a finger that is not there or that the HUD has taken.
#pragma once

namespace Corvel {

enum class TouchInfo : int {
    None = -1,
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

}  // namespace Corvel
