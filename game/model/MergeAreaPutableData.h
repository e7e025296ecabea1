// MergeAreaPutableData: releasing a fisherman over the merge area puts him down at the point
// where the release ray met it.
#pragma once

#include "game/model/CharacterPutableData.h"

class MergeAreaPutableData : public CharacterPutableData {
public:
    bool OnTouchCharacterEnded(Corvel::Entity* entity, CharacterComponent* character,
                               const RaycastHit& hit, GameStat& gameStat,
                               Corvel::GameEvent& gameEvent) override;
};
