// NetFishingComponent: a net spot's haul state beside its FishingSpotComponent: the net
// and its ropes (authored), the haul's phase, speed and distance, and the pulling
// routines of the fishermen at the net (runtime, owned here).
#pragma once

#include <vector>

#include "framework/IComponent.h"
#include "game/model/NetMoveType.h"
#include "platform/time/Routine.h"

class FishingNet;
class RopeCursor;
class Transform;

namespace Corvel {
class SplineMeshComponent;
}

class NetFishingComponent : public Corvel::IComponent {
public:
    NetFishingComponent() = default;
    // A copy (a template being instantiated) takes the values but none of the running
    // routines: those belong to the original's fishermen.
    NetFishingComponent(const NetFishingComponent& other);
    NetFishingComponent& operator=(const NetFishingComponent&) = delete;

    Corvel::SplineMeshComponent* netSpline = nullptr;
    FishingNet* fishingNet = nullptr;
    RopeCursor* ropeCursor1 = nullptr;
    RopeCursor* ropeCursor2 = nullptr;
    Transform* root1 = nullptr;
    Transform* root2 = nullptr;
    NetMoveType netMoveType = NetMoveType::Pull;
    bool isInitialized = false;
    bool getEffectFinished = true;
    std::vector<Routine> netFisherAnimations;
    float currentSpeed = 0.0f;
    float currentDistance = 0.0f;
    float totalDistance = 0.0f;
    int getCount = 0;
    float movementTimeCount = 0.0f;

    // The routine list is runtime only and not a field.
    template <class V>
    void Fields(V& v) {
        v("netSpline", netSpline);
        v("fishingNet", fishingNet);
        v("ropeCursor1", ropeCursor1);
        v("ropeCursor2", ropeCursor2);
        v("root1", root1);
        v("root2", root2);
        v("netMoveType", netMoveType);
        v("isInitialized", isInitialized);
        v("getEffectFinished", getEffectFinished);
        v("currentSpeed", currentSpeed);
        v("currentDistance", currentDistance);
        v("totalDistance", totalDistance);
        v("getCount", getCount);
        v("movementTimeCount", movementTimeCount);
    }
};
