// ControlInterface: drives a headless game by commands, one JSON object per line in, one
// JSON object per line out. Standard input is one front end (ControlLoop); a bot in the
// same process or a browser page are others: each hands lines to Handle and reads the
// answers. Commands: touch, step, state, screenshot, save, quit (README.md, "Control
// interface"). A screenshot needs the window: a front end that has one hands it over.
//
// A bad command (not JSON, unknown name or field, a missing or wrong-typed field, a number
// out of range, a touch that does not fit the finger) is answered {"error": "..."} naming
// the problem and changes nothing. A line is bounded in length and nesting, and an error
// quotes only the start of what it refuses: what comes in may be hostile.
#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class SteppedGame;
class Scene;

class ControlInterface {
public:
    using Json = nlohmann::ordered_json;

    static constexpr long FramesPerSecond = 60;
    // The longest step one command may ask for: a day of game time.
    static constexpr long MaxStepFrames = FramesPerSecond * 60 * 60 * 24;
    // The longest command line, without its line break.
    static constexpr std::size_t MaxLineBytes = 1048576;
    // The deepest nesting of arrays and objects in a line (the command object is one).
    static constexpr int MaxDepth = 64;
    // The most of a refused name or line an error answer repeats.
    static constexpr std::size_t QuoteBytes = 64;

    // Draws the scene as it stands (the water at the game time given) and writes it to the
    // file as PNG; false with the reason.
    using Screenshotter = std::function<bool(Scene& scene, float gameSeconds,
                                             const std::string& file, std::string& error)>;

    // The game must have booted.
    explicit ControlInterface(SteppedGame& game);

    // Gives the interface a window to take pictures with; `defaultFile` is written when a
    // screenshot command names no file (may be empty: then the file is required).
    void SetScreenshotter(Screenshotter screenshotter, std::string defaultFile = {});

    // One command line in, one answer line out (no line break). A step stops early, between
    // frames, at a stop signal; its answer then says "stopped".
    std::string Handle(std::string_view line);
    // The same on parsed values, for front ends that hold JSON already.
    Json HandleCommand(const Json& command);

    // The whole state answer.
    Json State();

    // True once "quit" has been handled; the front end stops reading then.
    bool QuitRequested() const { return quitRequested; }
    // Whether the last save asked for (by "save" or "quit") reached storage.
    bool LastSaveFailed() const { return lastSaveFailed; }
    // Saves progress, as at the end of input. False when it could not be written.
    bool Save();

    long Frame() const { return frame; }
    double GameTime() const { return gameTime; }

private:
    Json Touch(const Json& command);
    Json Step(const Json& command);
    Json Screenshot(const Json& command);
    Json SaveCommand();
    Json Quit();

    SteppedGame& game;
    Screenshotter screenshotter;
    std::string defaultScreenshotFile;
    long frame = 0;         // frames stepped through this interface
    double gameTime = 0.0;  // scaled game time of those frames
    bool quitRequested = false;
    bool lastSaveFailed = false;
};
