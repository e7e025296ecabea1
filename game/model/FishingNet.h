// FishingNet: the net of a net spot: the body moved along the net's path, where a haul's
// fish sit and how many draws a haul makes. `getNetFishes` is runtime: the fish in it.
#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"

class GetFishEffectComponent;
class Transform;

class FishingNet : public Behaviour {
public:
    Transform* netTransform = nullptr;
    Transform* getFishPivotTransform = nullptr;
    float radius = 0.0f;
    int maxGetFishNumbers = 10;
    float totalWeight = 0.0f;
    std::vector<GetFishEffectComponent*> getNetFishes;

    template <class V>
    void Fields(V& v) {
        v("netTransform", netTransform);
        v("getFishPivotTransform", getFishPivotTransform);
        v("radius", radius);
        v("maxGetFishNumbers", maxGetFishNumbers);
        v("totalWeight", totalWeight);
        v("getNetFishes", getNetFishes);
    }
};
