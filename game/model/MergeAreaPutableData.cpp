// MergeAreaPutableData: a fisherman let go over the island is put down where the ray met it.
#include "game/model/MergeAreaPutableData.h"

#include "framework/Entity.h"
#include "framework/GameEvent.h"
#include "game/model/MergeAreaComponent.h"

bool MergeAreaPutableData::OnTouchCharacterEnded(Corvel::Entity* entity,
                                                 CharacterComponent* character,
                                                 const RaycastHit& hit, GameStat&,
                                                 Corvel::GameEvent& gameEvent) {
    if (!entity || !character || !entity->GetComponent<MergeAreaComponent>()) return false;
    gameEvent.onCharacterPutMergeArea.Raise(character, hit.point);
    return true;
}
