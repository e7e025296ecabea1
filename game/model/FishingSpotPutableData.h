// FishingSpotPutableData: releasing a fisherman over a fishing spot. An open spot with a free
// place (his own former place counts) takes him there; a full one merges him into an occupant
// of his level who can still merge; a spot of a stage not open yet, a locked spot, or a full
// one without such an occupant, refuses him.
#pragma once

#include "game/model/CharacterPutableData.h"

class FishingSpotPutableData : public CharacterPutableData {
public:
    bool OnTouchCharacterEnded(Corvel::Entity* entity, CharacterComponent* character,
                               const RaycastHit& hit, GameStat& gameStat,
                               Corvel::GameEvent& gameEvent) override;
};
