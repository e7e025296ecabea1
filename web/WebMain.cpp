// The browser build's entry point: checks the content, starts the game on the page's
// canvas, hands it the browser's touches, mouse and visibility, and runs it on the page's
// animation frames. What cannot start is shown in the page instead of a blank canvas.
// anglers_control is the control interface as the page calls it (window.anglers.control).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <memory>
#include <string>

#include "game/model/ContentRules.h"
#include "platform/content/AssetDatabase.h"
#include "shell/ShellTypes.h"
#include "web/WebGame.h"
#include "web/WebPage.h"

namespace {

std::unique_ptr<WebGame> game;

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*) {
    if (!game) return EM_FALSE;
    WebTouchInput::Phase phase = WebTouchInput::Phase::Moved;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) phase = WebTouchInput::Phase::Began;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) phase = WebTouchInput::Phase::Ended;
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) phase = WebTouchInput::Phase::Canceled;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        game->Touches().Pointer(
            touch.identifier, phase,
            {static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)});
    }
    return EM_TRUE;  // no scrolling, zooming, or mouse events made up from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
    if (!game || event->button != 0) return EM_FALSE;
    WebTouchInput::Phase phase = WebTouchInput::Phase::Moved;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) phase = WebTouchInput::Phase::Began;
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) phase = WebTouchInput::Phase::Ended;
    // The release may come from outside the canvas: client points, less the canvas's corner.
    const glm::vec2 client(static_cast<float>(event->clientX), static_cast<float>(event->clientY));
    game->Touches().Pointer(WebTouchInput::Mouse, phase, client - WebPage::CanvasOrigin());
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (game) game->SetHidden(event->hidden);
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    if (game) game->LayoutChanged();
    return EM_FALSE;
}

EM_BOOL OnAnimationFrame(double milliseconds, void*) {
    if (game) game->AnimationFrame(milliseconds);
    return EM_TRUE;
}

void Listen() {
    const char* canvas = WebPage::Canvas;
    emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_FALSE, OnMouse);
    // A release outside the canvas still ends the drag.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, OnMouse);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
}

}  // namespace

extern "C" {

// One control command line in, its answer out (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* anglers_control(const char* line) {
    static std::string answer;
    answer = game ? game->Control(line) : R"({"error": "the game is not running"})";
    return answer.c_str();
}

// The page's own word that it is hidden or shown (page hide, freeze) beside visibility.
EMSCRIPTEN_KEEPALIVE void anglers_set_hidden(int hidden) {
    if (game) game->SetHidden(hidden != 0);
}

// Frame times of the page's own loop from now on; with `finish` each frame also waits for
// its drawing to be done.
EMSCRIPTEN_KEEPALIVE void anglers_measure_frames(int finish) {
    if (game) game->MeasureFrames(finish != 0);
}

// 0: the mean frame in milliseconds, 1: the longest, 2: the number of frames measured.
EMSCRIPTEN_KEEPALIVE double anglers_frame_ms(int which) {
    if (!game) return 0.0;
    const WebGame::FrameTimes& times = game->Times();
    if (which == 0) return times.frames ? times.total / times.frames : 0.0;
    if (which == 1) return times.worst;
    return static_cast<double>(times.frames);
}

}  // extern "C"

int main() {
    RegisterAllTypes();
    const ContentReport report = CheckContent(WebPage::ContentFolder);
    if (!report.Empty()) {
        report.Print(std::cerr);
        WebPage::Problem("The game's content is damaged (" + std::to_string(report.Count()) +
                         " problems); the browser console lists them.");
        return 0;
    }
    game = std::make_unique<WebGame>();
    std::string error;
    if (!game->Start(error)) {
        game.reset();
        WebPage::Problem(error);
        return 0;
    }
    Listen();
    emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
    return 0;
}
