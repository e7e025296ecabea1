// MultiPlatformTouchUtils: the one place that reads the input device for the game. It
// hides whether a mouse (development host) or fingers (device) are behind it, and it hides
// a touch that began over the HUD: such a touch reads as None until it ends, so a finger
// on a button never reaches the world. Each finger keeps the answer the HUD gave at its
// own begin: a second finger landing on a button leaves the first one's drag alone.
#pragma once

#include <glm/glm.hpp>

#include "framework/services/TouchInfo.h"

namespace Corvel {

class ITouchSource;

class MultiPlatformTouchUtils {
public:
    MultiPlatformTouchUtils() = delete;

    // Last finger position read on a device, last mouse position on a host.
    static inline glm::vec3 TouchPosition{0.0f};
    static inline glm::vec3 PreviousPosition{0.0f};
    // Whether the touch that began last began over a HUD element. Each finger's own answer
    // is kept apart (IsCovering); this is the latest of them.
    static inline bool isObjCovering = false;

    // The device the game reads; without one there are never any touches. Not owned.
    static void SetSource(ITouchSource* source);
    static ITouchSource* Source();

    static int touchCount();
    static TouchInfo GetTouchWithGUI(int index);
    static glm::vec3 GetTouchPosition(int index);
    static TouchInfo GetTouch(int index);
    // Samples isObjCovering for the pointer (-1: the mouse) and keeps it as that finger's
    // answer. When the HUD cannot be asked, says so on stderr and treats the touch as not
    // covered.
    static void checkObjCovering(int fingerId);
    // The answer kept for the finger. A finger whose begin was never read (it came down
    // while the game was not looking) counts as covered: the game never saw it start.
    static bool IsCovering(int fingerId);

    // Back to a fresh process: no source, positions zero, not covered.
    static void Reset();

private:
    static void Keep(int fingerId, bool covered);
};

}  // namespace Corvel
