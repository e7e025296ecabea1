// LifeTimeComponent: how long a short-lived entity (tap ripple, money text, merge burst)
// stays before the lifetime system retires it. Joining LifeTimeGroup restarts the count,
// so a pooled entity gets a fresh lifetime each time it is announced.
#pragma once

#include "framework/IComponent.h"

namespace Corvel {

class LifeTimeComponent : public IComponent {
public:
    float lifetime = 3.0f;
    float timeCount = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("lifetime", lifetime);
        v("timeCount", timeCount);
    }
};

}  // namespace Corvel
