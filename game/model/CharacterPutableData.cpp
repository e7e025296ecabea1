// CharacterPutableData: the base refuses every release.
#include "game/model/CharacterPutableData.h"

// Default answers for a dragged fisherman moving, staying and being released over an entity. Each
// returns false without reading its arguments, so a subclass overrides only the steps it handles
// and the others go on refusing.
bool CharacterPutableData::OnTouchCharacterMoved(Corvel::Entity*, CharacterComponent*,
                                                 const RaycastHit&, GameStat&, Corvel::GameEvent&) {
    return false;
}

bool CharacterPutableData::OnTouchCharacterStayed(Corvel::Entity*, CharacterComponent*,
                                                  const RaycastHit&, GameStat&,
                                                  Corvel::GameEvent&) {
    return false;
}

bool CharacterPutableData::OnTouchCharacterEnded(Corvel::Entity*, CharacterComponent*,
                                                 const RaycastHit&, GameStat&, Corvel::GameEvent&) {
    return false;
}
