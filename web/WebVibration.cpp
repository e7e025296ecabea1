// WebVibration: the calls into the page.
#include "web/WebVibration.h"

#include <emscripten.h>

#include <array>

namespace {
// clang-format off
EM_JS(void, PageVibrate, (const double* durations, int count), {
    if (typeof navigator.vibrate !== "function") return;
    const pattern = [];
    for (let i = 0; i < count; ++i) pattern.push(HEAPF64[(durations >> 3) + i]);
    try { navigator.vibrate(pattern.length === 1 ? pattern[0] : pattern); } catch (e) {}
});
// clang-format on
}  // namespace

// The duration travels as a double because the page's side reads its array through HEAPF64.
void WebVibration::Vibrate(std::int64_t milliseconds) {
    const double duration = static_cast<double>(milliseconds);
    PageVibrate(&duration, 1);
}

void WebVibration::Vibrate(std::span<const std::int64_t> pattern, int) {
    // A pattern of {100, 200} becomes {0, 100, 200}: no vibration, a pause of 100 ms, then 200 ms
    // of vibration. Values beyond the first 32 are dropped.
    constexpr std::size_t Longest = 32;
    std::array<double, Longest + 1> durations{};
    std::size_t count = 1;  // durations[0]: the zero-length vibration
    for (std::int64_t value : pattern) {
        if (count == durations.size()) break;
        durations[count++] = static_cast<double>(value);
    }
    PageVibrate(durations.data(), static_cast<int>(count));
}

void WebVibration::Cancel() {
    // A single zero reaches navigator.vibrate as a plain 0, which stops a running vibration.
    const double none = 0.0;
    PageVibrate(&none, 1);
}
