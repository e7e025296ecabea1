// SteppedGame: the real game stepped by its caller, without a window of its own: the engine
// with its facilities, the game scene booted from the loaded content, and a touch screen fed
// by commands. Frames are 1/60 s of unscaled time, driven by the caller: the headless run,
// the bot, the tests, and the browser page, which draws each frame it steps. The content root, the
// type registry and the preference store are set up by whoever owns the process (the runner, a
// test).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/services/TouchScreen.h"
#include "platform/math/Rect.h"

class Engine;
class GameMain;
class Scene;

class SteppedGame {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    struct Options {
        std::uint64_t seed = 1;
        int screenWidth = 1080;
        int screenHeight = 1920;
        std::optional<Rect> safeArea = std::nullopt;  // pixels; unset or off the screen: all
    };

    explicit SteppedGame(Options options);
    SteppedGame(const SteppedGame&) = delete;
    SteppedGame& operator=(const SteppedGame&) = delete;
    ~SteppedGame();

    // Builds the game scene and runs frames until it has loaded (the frame driver is on).
    // False with the reason when the scene cannot be built or does not finish loading.
    bool Boot(std::string& error, int frameLimit = 600);

    // One frame of 1/60 s unscaled time.
    void Step();

    Engine& GetEngine() { return *engine; }
    GameMain* Main() const { return main; }
    Corvel::TouchScreen& Touches() { return touches; }

private:
    std::unique_ptr<Engine> engine;
    Corvel::TouchScreen touches;
    GameMain* main = nullptr;
    unsigned long mainSceneLoad = 0;  // the engine's scene load `main` came with

    void FindMain();
};
