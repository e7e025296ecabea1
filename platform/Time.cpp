/*
 * Keeps the frame clock: each frame records raw and scaled time, and a reset returns speed to 1
 * and counters to zero.
 */
#include "platform/Time.h"

void Time::BeginFrame(float unscaledSeconds) {
    unscaledDeltaTime = unscaledSeconds;
    // A timeScale of 0 stops scaled time while unscaledDeltaTime still runs.
    deltaTime = unscaledSeconds * timeScale;
    timeSinceLevelLoad += deltaTime;
    ++frameCount;
}

void Time::Reset() {
    timeScale = 1.0f;
    targetFrameRate = -1;
    deltaTime = unscaledDeltaTime = timeSinceLevelLoad = 0.0f;
    frameCount = 0;
}
