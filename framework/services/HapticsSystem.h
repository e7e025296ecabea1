// HapticsSystem: short vibrations on request. A system raises onVribrate with a
// HapticsType; the duration or pattern depends on the type and on the device's API level,
// which is read anew at every request. Tiny and unknown types vibrate nothing.
#pragma once

#include "framework/AGameSystem.h"
#include "framework/HapticsType.h"

namespace Corvel {

class HapticsSystem : public AGameSystem {
public:
    static constexpr int PatternApiLevel = 28;

    void SetupEvents() override;
    void Vibrate(HapticsType type);
};

}  // namespace Corvel
