// Time: the frame clock. Readings that would run the game backwards or off to infinity
// (a host clock stepping back, a broken frame time, a negative time scale) count as a
// frame in which no time passes.
#include "platform/time/Time.h"

#include <cmath>

namespace {

float Sane(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

}  // namespace

void Time::BeginFrame(float unscaledSeconds) {
    unscaledDeltaTime = Sane(unscaledSeconds);
    deltaTime = Sane(unscaledDeltaTime * Sane(timeScale));
    timeSinceLevelLoad += deltaTime;
    ++frameCount;
}

void Time::Reset() {
    timeScale = 1.0f;
    targetFrameRate = -1;
    deltaTime = unscaledDeltaTime = timeSinceLevelLoad = 0.0f;
    frameCount = 0;
}
