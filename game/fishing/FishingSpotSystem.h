// FishingSpotSystem: makes fishermen fish. It hears a fisherman take or leave a place at a
// spot and, each frame, runs the rod cycle of every fisherman at a rod spot, the cycle
// of every big rod with at least one fisherman and the haul of every net. What differs by
// kind of spot is a FishingSpotKind (RodSpotKind, BigRodSpotKind, NetSpotKind); this class
// keeps what they share: the arrival and leave, the fish choice of the rods, the rod
// level's factor, the tuning, and the state of the hauls (how many are ashore, the draw).
#pragma once

#include <vector>

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"
#include "platform/animation/Animator.h"
#include "platform/time/Routine.h"

class BigRodFishingComponent;
class CharacterComponent;
class FishData;
class FishingSpotComponent;
class NetFishingComponent;
class NetFishingSpotGroup;
class ResourcesData;
struct CharacterFishingSpot;

class FishingSpotSystem : public Corvel::AGameSystem, public Corvel::IUpdateSystem {
public:
    static inline const int mirrorHash = Animator::StringToHash("Mirror");

    void SetupEvents() override;
    void OnLoaded() override;
    void OnUpdate(float deltaTime) override;

    void OnStartFishing(CharacterComponent* fisherman, FishingSpotComponent* spot,
                        CharacterFishingSpot* place);
    void OnFinishFishing(CharacterComponent* fisherman, FishingSpotComponent* spot,
                         CharacterFishingSpot* place);
    void OnFinishedNetFishRemoveEffect(NetFishingComponent* net);

    // The fish on the line of the fisherman's rod, or of the big rod.
    void SetupGetRodFishingData(FishingSpotComponent* spot, CharacterComponent* fisherman);
    void SetupGetBigRodFishingData(FishingSpotComponent* spot, BigRodFishingComponent* bigRod);

    // One fisherman's part in a haul ashore (NetSpotKind::NetFishingCharacterIE).
    Routine NetFishingCharacterIE(CharacterComponent* fisherman, CharacterFishingSpot* place,
                                  NetFishingSpotGroup* group);
    // How many nets have a haul ashore now; input is closed while any has.
    int NetsHauling() const { return netsHauling; }

    // 1 + step × rodLevel: how much faster every rod and big rod gathers power.
    float RodEnhanceFactor() const;
    // The tuning asset, or its defaults in a game without one.
    const ResourcesData& Tuning() const;

    // The tuning asset, found at load when none is given; null in a game without one
    // (defaults apply).
    const ResourcesData* resources = nullptr;

private:
    friend class NetSpotKind;

    // The frame time the hauling routines advance by, set before they are advanced.
    float frameTime = 0.0f;
    int netsHauling = 0;
    // The draw of a haul, reused so that a draw allocates nothing.
    std::vector<FishData*> netHaul;
};
