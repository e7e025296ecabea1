// Time: the engine's clock as the game sees it. The main loop feeds it one real frame
// time per tick; everything the game reads is scaled by `timeScale`.
#pragma once

class Time {
public:
    static float DeltaTime() { return deltaTime; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime; }
    static float TimeSinceLevelLoad() { return timeSinceLevelLoad; }
    static long FrameCount() { return frameCount; }

    // Called by the main loop at the start of every tick.
    static void BeginFrame(float unscaledSeconds);
    // Called when a scene is loaded.
    static void ResetLevelClock() { timeSinceLevelLoad = 0.0f; }
    // Back to a fresh process state (tests, and the bot between runs).
    static void Reset();

    static inline float timeScale = 1.0f;
    static inline int targetFrameRate = -1;  // -1: as fast as the host allows

private:
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline float timeSinceLevelLoad = 0.0f;
    static inline long frameCount = 0;
};
