// WebPage: what the game asks of the page around it (web/pre.js holds the page's side):
// messages for the player, taking the save folder to the browser's storage, the canvas's
// layout and the safe-area insets the page reads from CSS, sound that starts on the
// first touch, and word that the game is running.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/math/Rect.h"

class WebPage {
public:
    static constexpr const char* Canvas = "#canvas";
    static constexpr const char* SaveFolder = "/save";
    static constexpr const char* ContentFolder = "/content";
    static constexpr const char* FontFile = "/fonts/DejaVuSans.ttf";

    // The game cannot run: the page shows why instead of the canvas.
    static void Problem(const std::string& text);
    // Something the player should know while the game goes on (a save that failed).
    static void Notice(const std::string& text);
    // Takes the save folder to the browser's storage (asynchronous; a failure is a notice).
    static void FlushSaves();
    // The canvas's size as laid out, in CSS pixels, and the device pixel ratio.
    static glm::vec2 CanvasCssSize();
    // The canvas's top-left corner in the viewport, CSS pixels (events' client points).
    static glm::vec2 CanvasOrigin();
    static double PixelRatio();
    // The safe area of a screen of `pixels`, in pixels with the origin bottom-left, from
    // the page's CSS safe-area insets.
    static Rect SafeArea(glm::ivec2 pixels);
    // Resumes the sound on the first touch, click or key (browsers start it suspended).
    static void StartSoundOnFirstTouch();
    // The first frame has run: the loading bar goes.
    static void Running();
};
