// DesktopGame: the game in a window. The engine with its facilities and the game scene,
// the mouse as the one touch, the picture drawn each frame from the scene, and the
// development keys (Shift+S, Shift+G: screenshots; the arrows: the pinch; M: mute). The
// window's game also sounds, through the default sound device. Frames take
// the real elapsed time, capped so that a stall is never one huge step, and a minimised
// window pauses the game. In screenshot mode the frames are fixed at 1/60 s instead.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class Engine;

class DesktopGame {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;
    static constexpr float LongestFrame = 0.1f;

    struct Options {
        int width = 540;
        int height = 960;
        std::uint64_t seed = 1;
        // With a file: play `seconds` of game time in fixed frames, write the last frame.
        std::string screenshotFile;
        double seconds = 0.0;
        std::filesystem::path dataFolder;  // where Shift+G writes
        std::string imageName = "screenshot";
    };

    explicit DesktopGame(Options options);
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;
    ~DesktopGame();

    // The window, its GLES 3 context and the font. False with what is missing; nothing
    // of the game (or its save) has been touched then.
    bool Open(std::string& error);
    // Builds the game scene. False with the reason.
    bool Boot(std::string& error);
    // Plays until closed, Escape or a stop signal (or, in screenshot mode, for the time
    // asked and then writes the picture). Returns the game seconds played; `error` is set
    // when the picture could not be written.
    double Run(std::string& error);
    void SetDataFolder(std::filesystem::path folder);

private:
    struct Parts;
    void OpenSound();
    void Frame(float dt);
    bool Capture(const std::string& path, bool keepAlpha, std::string& error);

    Options options;
    std::unique_ptr<Parts> parts;
};
