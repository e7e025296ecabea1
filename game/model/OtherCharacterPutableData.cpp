// OtherCharacterPutableData: merge with him, or hand the release on to his spot.
#include "game/model/OtherCharacterPutableData.h"

#include "framework/Entity.h"
#include "framework/GameEvent.h"
#include "game/model/CharacterComponent.h"
#include "game/model/CharacterPutableComponent.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "game/model/MergeableType.h"

bool OtherCharacterPutableData::OnTouchCharacterEnded(Corvel::Entity* entity,
                                                      CharacterComponent* character,
                                                      const RaycastHit& hit, GameStat& gameStat,
                                                      Corvel::GameEvent& gameEvent) {
    if (!entity || !character) return false;
    auto* target = entity->GetComponent<CharacterComponent>();
    // Over himself (his own collider met the ray) there is nobody to merge with: merging
    // him with himself would make a fisherman of the next level out of one.
    if (!target || target == character || target->currentState == CharacterState::Effect)
        return false;
    FishingSpotComponent* spot = target->currentFishingSpot;
    if (target->characterType != character->characterType || !character->characterType) {
        Corvel::Entity* spotEntity = spot ? spot->owner : nullptr;
        auto* putable =
            spotEntity ? spotEntity->GetComponent<CharacterPutableComponent>() : nullptr;
        if (!putable || !putable->characterPutableData) return false;
        return putable->characterPutableData->OnTouchCharacterEnded(spotEntity, character, hit,
                                                                    gameStat, gameEvent);
    }
    if (!character->characterType->nextPrefab) return false;
    if (spot) {
        // The merged fisherman would take the place: a closed stage's spot takes nobody.
        if (GameStat::IsFishingSpotClosed(spot)) return false;
        if (const int index = gameStat.GetFishingSpotExistIndex(target, spot); index >= 0) {
            gameEvent.onCharacterPutFishingOtherCharacter.Raise(character, target, index);
            return true;
        }
    }
    gameEvent.onCharacterPutFreeOtherCharacter.Raise(character, target);
    return true;
}
