// OtherCharacterPutableData: releasing a fisherman over another fisherman. Two of one level
// (below the top) merge at once, into the other's place when he stands at a spot of an open
// stage; over one of another level at a spot it is as if released over that spot; anything
// else refuses.
#pragma once

#include "game/model/CharacterPutableData.h"

class OtherCharacterPutableData : public CharacterPutableData {
public:
    bool OnTouchCharacterEnded(Corvel::Entity* entity, CharacterComponent* character,
                               const RaycastHit& hit, GameStat& gameStat,
                               Corvel::GameEvent& gameEvent) override;
};
