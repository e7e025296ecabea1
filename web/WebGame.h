// WebGame: the game in a browser page. The same game the control interface drives (the
// engine, the game scene and a touch screen), fed by the browser's pointers, drawn with
// the desktop's GLES 3 renderer on a WebGL 2 canvas, and stepped by the page's animation
// frames in fixed frames of 1/60 s: the real time since the last frame, capped, is played
// in as many whole frames as fit. The canvas follows the page's layout at the device's
// pixel ratio, with the safe area from the page's insets, whenever the page is resized. A
// hidden page plays nothing and saves; when it shows again the time away is not caught up.
// After every frame a save that reached the save folder is taken on to the browser's
// storage.
//
// The control interface is the page's too: from its first command on, the page's own frame
// loop stops playing and only "step" advances the game; the picture is still drawn, and
// "screenshot" writes it as PNG into the page's in-memory files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "web/WebTouchInput.h"

class ControlInterface;
class SteppedGame;
class DrawList;
class GlRenderer;
class GlyphAtlas;
class FilePreferenceStore;

class WebGame {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;
    static constexpr float LongestFrame = 0.1f;

    WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;
    ~WebGame();

    // The font, the WebGL 2 context, the store in the save folder, sound and vibration,
    // then the game scene. False with the reason, for the page to show.
    bool Start(std::string& error);

    // One animation frame of the page at `milliseconds` of its clock.
    void AnimationFrame(double milliseconds);
    // The page went out of sight (saves and takes the save to storage) or came back.
    void SetHidden(bool hidden);
    // The page was resized or turned: the canvas is fitted again before the next frame.
    void LayoutChanged();
    // One control command line; its answer line.
    std::string Control(std::string_view line);

    WebTouchInput& Touches() { return touches; }

    // How long the page's own frames take (playing and drawing), from MeasureFrames on.
    struct FrameTimes {
        double total = 0.0, worst = 0.0;  // milliseconds
        long frames = 0;
    };
    // Starts measuring afresh; with `finishDrawing` every frame waits for the GPU as well.
    void MeasureFrames(bool finishDrawing);
    const FrameTimes& Times() const { return times; }

private:
    void FitCanvas();
    void Render();
    void Play(float seconds);
    void TakeSavesToStorage();

    std::unique_ptr<SteppedGame> game;
    std::unique_ptr<ControlInterface> control;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<GlyphAtlas> font;
    std::unique_ptr<DrawList> drawList;
    WebTouchInput touches;
    glm::ivec2 canvas{0};
    double lastFrame = -1.0;  // page milliseconds; -1: the next frame starts afresh
    float owed = 0.0f;        // real time not yet played, under one frame
    float seconds = 0.0f;     // game time shown on the water
    bool hidden = false;
    bool controlled = false;
    bool layoutChanged = false;
    bool announced = false;
    FilePreferenceStore* store = nullptr;  // the store the page saves through; not owned
    std::uint64_t savesTaken = 0;
    bool saveFailureShown = false;
    std::vector<std::uint8_t> pixels;  // a screenshot's
    FrameTimes times;
    bool finishDrawing = false;
};
