// FishingSpotPutableData: the drop-target rule (refusing for now).
#include "game/model/FishingSpotPutableData.h"

bool FishingSpotPutableData::OnTouchCharacterEnded(Corvel::Entity*, CharacterComponent*,
                                                   const RaycastHit&, GameStat&,
                                                   Corvel::GameEvent&) {
    return false;
}
