// WebPage: one-line calls into the page's side, web/pre.js.
#include "web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace {
// clang-format off
EM_JS(void, PageProblem, (const char* text), { Module.anglersPage.problem(UTF8ToString(text)); });
// UTF8ToString makes the JavaScript string during the call, so the caller's text need not outlive
// it.
EM_JS(void, PageNotice, (const char* text), { Module.anglersPage.notice(UTF8ToString(text)); });
EM_JS(void, PageFlushSaves, (), { Module.anglersPage.flushSaves(); });
EM_JS(double, PageSafeInset, (int side), { return Module.anglersPage.safeInset(side); });
// The rectangle is relative to the viewport, as a mouse event's client point is, so the two can be
// subtracted directly. A nonzero `y` asks for the top edge, zero for the left.
EM_JS(double, PageCanvasOrigin, (int y), {
    const rect = Module.canvas.getBoundingClientRect();
    return y ? rect.top : rect.left;
});
EM_JS(void, PageStartSound, (), { Module.anglersPage.startSoundOnFirstTouch(); });
EM_JS(void, PageRunning, (), { Module.anglersPage.running(); });
// clang-format on
}  // namespace

void WebPage::Problem(const std::string& text) {
    PageProblem(text.c_str());
}

void WebPage::Notice(const std::string& text) {
    PageNotice(text.c_str());
}

void WebPage::FlushSaves() {
    PageFlushSaves();
}

glm::vec2 WebPage::CanvasCssSize() {
    // The zeros stand if the query fills nothing in; callers treat a zero size as a case of its
    // own.
    double w = 0, h = 0;
    emscripten_get_element_css_size(Canvas, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

glm::vec2 WebPage::CanvasOrigin() {
    return {static_cast<float>(PageCanvasOrigin(0)), static_cast<float>(PageCanvasOrigin(1))};
}

double WebPage::PixelRatio() {
    return emscripten_get_device_pixel_ratio();
}

// Insets come in CSS pixels and are scaled per axis. For 400 by 800 CSS pixels drawn at 800 by
// 1600, a top inset of 40 and a bottom one of 20 give y from 40 to 1520, a height of 1480.
Rect WebPage::SafeArea(glm::ivec2 pixels) {
    const glm::vec2 css = CanvasCssSize();
    const float sx = css.x > 0 ? static_cast<float>(pixels.x) / css.x : 1.0f;
    const float sy = css.y > 0 ? static_cast<float>(pixels.y) / css.y : 1.0f;
    // Top, right, bottom, left, in CSS pixels.
    const float top = static_cast<float>(PageSafeInset(0)) * sy;
    const float right = static_cast<float>(PageSafeInset(1)) * sx;
    const float bottom = static_cast<float>(PageSafeInset(2)) * sy;
    const float left = static_cast<float>(PageSafeInset(3)) * sx;
    const float w = static_cast<float>(pixels.x), h = static_cast<float>(pixels.y);
    // The far edge is clamped no lower than the near one, so insets that overlap give a width of
    // zero, never a negative one: in 100 pixels, left 70 and right 50 make both edges 70.
    const float x0 = std::clamp(left, 0.0f, w), x1 = std::clamp(w - right, x0, w);
    const float y0 = std::clamp(bottom, 0.0f, h), y1 = std::clamp(h - top, y0, h);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

void WebPage::StartSoundOnFirstTouch() {
    PageStartSound();
}

void WebPage::Running() {
    PageRunning();
}
