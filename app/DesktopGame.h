// DesktopGame: the game in a window. The engine with its facilities and the game scene,
// the mouse as the one touch, the development keys handed to the scene's tools (the
// screenshot keys; the arrows and the wheel are the pinch; M mutes), the sound through the default
// device, and the picture drawn each frame from the scene. Frames take the real elapsed
// time, capped so that a stall is never one huge step, and keep to the target frame rate
// where vsync does not; a minimised window pauses the game. In screenshot mode the frames
// are fixed at 1/60 s instead.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

class Engine;
class Scene;

class DesktopGame {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;
    static constexpr float LongestFrame = 0.1f;

    struct Options {
        int width = 540;
        int height = 960;
        std::uint64_t seed = 1;
        int samples = -1;  // multisampling; -1: the renderer's choice for its driver
        // With a file: play `seconds` of game time in fixed frames, write the last frame.
        std::string screenshotFile;
        double seconds = 0.0;
        std::filesystem::path dataFolder;  // the app's data folder (Shift+G writes there)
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

    // The window's drawable size in pixels.
    glm::ivec2 FramebufferSize() const;
    // Draws `scene` as it stands (the water at `seconds`) and writes the picture to `path`
    // as PNG; for a game driven by commands rather than by this window's loop.
    bool DrawAndWrite(Scene& scene, float seconds, const std::string& path, std::string& error);

private:
    struct Parts;
    class Capture;
    void OpenSound();
    void Frame(float dt);
    bool WriteFrame(const std::string& path, bool keepAlpha, std::string& error);
    void WriteRequestedCaptures();

    Options options;
    std::unique_ptr<Parts> parts;
};
