// OtherCharacterPutableData: the drop-target rule (refusing for now).
#include "game/model/OtherCharacterPutableData.h"

bool OtherCharacterPutableData::OnTouchCharacterEnded(Corvel::Entity*, CharacterComponent*,
                                                      const RaycastHit&, GameStat&,
                                                      Corvel::GameEvent&) {
    return false;
}
