// NetFishRemoveQueue: the fish of one net's haul flying out and lying on the shore until
// they count. One per net, kept by GetFishEffectSystem, so hauls of two nets ashore at
// once never cut each other short; a queue whose fish have all counted is free again.
#pragma once

#include <vector>

#include "platform/time/Routine.h"

class NetFishingComponent;

struct NetFishRemoveQueue {
    std::vector<Routine> netFishAnimations;
    NetFishingComponent* netFishingComponent = nullptr;
    // Set while the haul's fish are in the air or on the shore.
    bool isMoving = false;
    // Seconds the net's new haul still falls and settles under physics before it rides
    // along fixed in the net.
    float settling = 0.0f;
};
