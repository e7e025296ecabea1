// IHapticsBackend: the device side of vibration, in the vibrator's own terms: the OS API
// level (patterns differ below and from 28) and one-shot or patterned vibration in
// milliseconds. A phone build plugs its vibrator in here; headless runs use a backend that
// does nothing, tests one that records.
#pragma once

#include <cstdint>
#include <span>

namespace Corvel {

class IHapticsBackend {
public:
    virtual ~IHapticsBackend();

    virtual int ApiLevel() = 0;
    virtual void Vibrate(std::int64_t milliseconds) = 0;
    // Alternating off/on durations starting with an off period; repeat -1 plays it once.
    virtual void Vibrate(std::span<const std::int64_t> pattern, int repeat) = 0;
    virtual void Cancel() = 0;
};

}  // namespace Corvel
