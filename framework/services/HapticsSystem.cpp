// HapticsSystem: the table of durations and patterns per type and API level.
#include "framework/services/HapticsSystem.h"

#include <array>
#include <cstdint>

#include "framework/GameEvent.h"
#include "framework/services/AndroidVibration.h"

namespace Corvel {

void HapticsSystem::SetupEvents() {
    gameEvent->onVribrate.Subscribe<&HapticsSystem::Vibrate>(this);
}

void HapticsSystem::Vibrate(HapticsType type) {
    // Returns before the backend is asked for its API level.
    if (type == HapticsType::Tiny) return;
    const bool modern = AndroidVibration::ApiLevel() >= PatternApiLevel;
    switch (type) {
        case HapticsType::Light:
            AndroidVibration::Vibrate(std::int64_t{modern ? 40 : 10});
            break;
        case HapticsType::Medium:
            AndroidVibration::Vibrate(std::int64_t{modern ? 60 : 20});
            break;
        case HapticsType::Success: {
            // Two equal pulses 50 ms apart. The leading 0 is the off period, so the first pulse
            // starts at once: from API level 28 the pattern is 0, 60, 50, 60, which lasts 170 ms.
            const std::int64_t pulse = modern ? 60 : 20;
            const std::array<std::int64_t, 4> pattern{0, pulse, 50, pulse};
            AndroidVibration::Vibrate(pattern, -1);
            break;
        }
        // Types without a case end here and leave the backend's vibration untouched.
        default:
            break;
    }
}

}  // namespace Corvel
