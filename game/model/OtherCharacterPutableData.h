// OtherCharacterPutableData: releasing a fisherman over another fisherman: merge with him or take
// his spot. The rule itself lands with the fishermen's control system; until then the release is
// refused like the base's.
#pragma once

#include "game/model/CharacterPutableData.h"

class OtherCharacterPutableData : public CharacterPutableData {
public:
    bool OnTouchCharacterEnded(Corvel::Entity* entity, CharacterComponent* character,
                               const RaycastHit& hit, GameStat& gameStat,
                               Corvel::GameEvent& gameEvent) override;
};
