// WebVibration: the haptics backend of the browser build. A phone's browser vibrates
// through navigator.vibrate, which takes the modern vibrator's durations, so it reports
// the newest API level; where the browser has no vibrator (a desktop, iOS) every call
// does nothing.
#pragma once

#include "framework/services/IHapticsBackend.h"

class WebVibration : public Corvel::IHapticsBackend {
public:
    static constexpr int ReportedApiLevel = 28;

    int ApiLevel() override { return ReportedApiLevel; }
    void Vibrate(std::int64_t milliseconds) override;
    // navigator.vibrate's pattern starts with a vibration, the game's with a pause: a
    // zero-length vibration goes first. The browser cannot repeat a pattern; it plays once.
    void Vibrate(std::span<const std::int64_t> pattern, int repeat) override;
    void Cancel() override;
};
