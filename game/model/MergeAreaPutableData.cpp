// MergeAreaPutableData: the drop-target rule (refusing for now).
#include "game/model/MergeAreaPutableData.h"

bool MergeAreaPutableData::OnTouchCharacterEnded(Corvel::Entity*, CharacterComponent*,
                                                 const RaycastHit&, GameStat&, Corvel::GameEvent&) {
    return false;
}
