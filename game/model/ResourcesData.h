// ResourcesData: the one tuning asset, loaded at start from "ResourcesData": the easing
// curves, the fisherman ladder (templates and levels, index = level number) and the
// timings of rods, nets and held upgrade buttons, and what a rod level is worth.
#pragma once

#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/math/AnimationCurve.h"

class MergeableType;

namespace Corvel {
class EntityComponent;
}

class ResourcesData : public DataAsset {
public:
    AnimationCurve easeIn;
    AnimationCurve easeOut;
    AnimationCurve easeInOut;
    std::vector<Corvel::EntityComponent*> characterPrefabs;
    std::vector<MergeableType*> mergeableTypes;
    float rodThrowPeriod = 1.0f;
    float rodUpPeriod = 1.0f;
    float powerToSpeed = 1.0f;
    float weightToDownSpeed = 0.1f;
    float netReturnSpeed = 1.0f;
    float waitPeriod = 1.0f;
    float maxRopeDistance = 27.0f;
    float holdMinPeriod = 0.05f;
    float holdMaxPeriod = 0.5f;
    float periodDecreaseAmount = 0.05f;
    // Each rod level makes rods and big rods gather power faster by this much:
    // × (1 + rodEnhanceSpeedStep × rodLevel).
    float rodEnhanceSpeedStep = 0.1f;

    template <class V>
    void Fields(V& v) {
        v("easeIn", easeIn);
        v("easeOut", easeOut);
        v("easeInOut", easeInOut);
        v("characterPrefabs", characterPrefabs);
        v("mergeableTypes", mergeableTypes);
        v("rodThrowPeriod", rodThrowPeriod);
        v("rodUpPeriod", rodUpPeriod);
        v("powerToSpeed", powerToSpeed);
        v("weightToDownSpeed", weightToDownSpeed);
        v("netReturnSpeed", netReturnSpeed);
        v("waitPeriod", waitPeriod);
        v("maxRopeDistance", maxRopeDistance);
        v("holdMinPeriod", holdMinPeriod);
        v("holdMaxPeriod", holdMaxPeriod);
        v("periodDecreaseAmount", periodDecreaseAmount);
        v("rodEnhanceSpeedStep", rodEnhanceSpeedStep);
    }
};
