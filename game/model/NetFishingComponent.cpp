// NetFishingComponent: the copy that leaves the running routines behind.
#include "game/model/NetFishingComponent.h"

// The list is written by hand, so a new field must be added here or copies get its default.
// netFisherAnimations is left out and starts empty; pointers are copied as they are, still naming
// the original's objects.
NetFishingComponent::NetFishingComponent(const NetFishingComponent& other)
    : Corvel::IComponent(other),
      netSpline(other.netSpline),
      fishingNet(other.fishingNet),
      ropeCursor1(other.ropeCursor1),
      ropeCursor2(other.ropeCursor2),
      root1(other.root1),
      root2(other.root2),
      netMoveType(other.netMoveType),
      isInitialized(other.isInitialized),
      getEffectFinished(other.getEffectFinished),
      currentSpeed(other.currentSpeed),
      currentDistance(other.currentDistance),
      totalDistance(other.totalDistance),
      getCount(other.getCount),
      movementTimeCount(other.movementTimeCount) {}
