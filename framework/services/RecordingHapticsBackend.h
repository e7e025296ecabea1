// RecordingHapticsBackend: a vibrator for tests. It answers the API level it was given,
// counts how often it was asked, and keeps every request in order.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/services/IHapticsBackend.h"

namespace Corvel {

class RecordingHapticsBackend : public IHapticsBackend {
public:
    struct Request {
        std::vector<std::int64_t> pattern;  // one entry for a one-shot vibration
        int repeat = -1;
        bool isPattern = false;
        bool isCancel = false;
    };

    explicit RecordingHapticsBackend(int apiLevel = 28) : apiLevel(apiLevel) {}

    int ApiLevel() override {
        ++apiLevelReads;
        return apiLevel;
    }
    void Vibrate(std::int64_t milliseconds) override {
        requests.push_back(Request{{milliseconds}, -1, false, false});
    }
    void Vibrate(std::span<const std::int64_t> pattern, int repeat) override {
        requests.push_back(Request{{pattern.begin(), pattern.end()}, repeat, true, false});
    }
    void Cancel() override { requests.push_back(Request{{}, -1, false, true}); }

    int apiLevel = 28;
    int apiLevelReads = 0;
    std::vector<Request> requests;
};

}  // namespace Corvel
