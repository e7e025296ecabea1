// MergeAreaPutableData: releasing a fisherman over the merge area: the fisherman is put down there.
// The rule itself lands with the fishermen's control system; until then the release
// is refused like the base's.
#pragma once

#include "game/model/CharacterPutableData.h"

class MergeAreaPutableData : public CharacterPutableData {
public:
    bool OnTouchCharacterEnded(Corvel::Entity* entity, CharacterComponent* character,
                               const RaycastHit& hit, GameStat& gameStat,
                               Corvel::GameEvent& gameEvent) override;
};
