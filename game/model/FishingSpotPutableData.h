// FishingSpotPutableData: releasing a fisherman over a fishing spot: the fisherman takes a free
// place. The rule itself lands with the fishermen's control system; until then the release is
// refused like the base's.
#pragma once

#include "game/model/CharacterPutableData.h"

class FishingSpotPutableData : public CharacterPutableData {
public:
    bool OnTouchCharacterEnded(Corvel::Entity* entity, CharacterComponent* character,
                               const RaycastHit& hit, GameStat& gameStat,
                               Corvel::GameEvent& gameEvent) override;
};
