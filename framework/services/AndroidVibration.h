// AndroidVibration: the static bridge the haptics system talks to. It forwards to the
// installed backend (the phone's vibrator in a phone build); until one is installed it is
// the silent backend, so headless runs and tests never vibrate anything by accident.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "framework/services/IHapticsBackend.h"

namespace Corvel {

class AndroidVibration {
public:
    AndroidVibration() = delete;

    // True only in a phone build with a real vibrator behind it.
    static inline bool isAndroid = false;

    static void SetBackend(std::unique_ptr<IHapticsBackend> backend);
    static IHapticsBackend& Backend();

    static int ApiLevel() { return Backend().ApiLevel(); }
    static void Vibrate(std::int64_t milliseconds) { Backend().Vibrate(milliseconds); }
    static void Vibrate(std::span<const std::int64_t> pattern, int repeat) {
        Backend().Vibrate(pattern, repeat);
    }
    static void Cancel() { Backend().Cancel(); }
};

}  // namespace Corvel
