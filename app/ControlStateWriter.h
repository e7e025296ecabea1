// ControlStateWriter: the answer to the control interface's "state": the clock, the
// money and speed, the level's stages with their targets, the upgrade counts and prices,
// the screen's safe area, every HUD widget with its screen rectangle, the fishermen and
// the fishing spots with their screen positions. It reads what the game holds and changes
// nothing.
#pragma once

#include <nlohmann/json.hpp>

class SteppedGame;

class ControlStateWriter {
public:
    static nlohmann::ordered_json Write(SteppedGame& game, long frame, double gameTime);
};
