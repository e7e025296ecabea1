// NullHapticsBackend: vibration on a machine without a vibrator: every request is dropped.
// It reports the newest API level so the requests it drops are the modern ones.
#pragma once

#include "framework/services/IHapticsBackend.h"

namespace Corvel {

class NullHapticsBackend : public IHapticsBackend {
public:
    int ApiLevel() override { return 28; }
    void Vibrate(std::int64_t) override {}
    void Vibrate(std::span<const std::int64_t>, int) override {}
    void Cancel() override {}
};

}  // namespace Corvel
