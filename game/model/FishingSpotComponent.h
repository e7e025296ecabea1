// FishingSpotComponent: one per fishing spot, whatever its kind (rod, net, big rod). Its
// `ID` keys the saved lock state, net hauls and placements; its places are where the
// fishermen stand, in order.
#pragma once

#include <vector>

#include "framework/IComponent.h"
#include "game/model/CharacterFishingSpot.h"

class Stage;
class Transform;

class FishingSpotComponent : public Corvel::IComponent {
public:
    int ID = 0;
    Stage* existStage = nullptr;
    Transform* getFishRootTransform = nullptr;
    std::vector<CharacterFishingSpot> characterFishingSpots;

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("existStage", existStage);
        v("getFishRootTransform", getFishRootTransform);
        v("characterFishingSpots", characterFishingSpots);
    }
};
