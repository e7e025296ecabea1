// FishingSpotPutableData: the free place first, then a merge partner, else a refusal.
#include "game/model/FishingSpotPutableData.h"

#include "framework/Entity.h"
#include "framework/GameEvent.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "game/model/MergeableType.h"
#include "game/model/ObjectLockComponent.h"

// Returns true exactly when it has raised one of the two events. It writes no place itself: it
// picks the index and leaves the move to the event's listeners.
bool FishingSpotPutableData::OnTouchCharacterEnded(Corvel::Entity* entity,
                                                   CharacterComponent* character, const RaycastHit&,
                                                   GameStat& gameStat,
                                                   Corvel::GameEvent& gameEvent) {
    if (!entity || !character) return false;
    auto* spot = entity->GetComponent<FishingSpotComponent>();
    if (!spot) return false;
    // A stage opens in order: its spots take nobody before that, whatever the camera shows.
    if (GameStat::IsFishingSpotClosed(spot)) return false;
    // A spot without a lock component counts as open.
    if (auto* lock = entity->GetComponent<ObjectLockComponent>(); lock && lock->isLock)
        return false;
    // A free place wins over a merge: with places A and empty, a fisherman of A's type goes to
    // index 1.
    if (const int free = gameStat.GetFishingSpotFreeIndex(spot, character); free >= 0) {
        gameEvent.onCharacterPutFreeFishingSpot.Raise(character, spot, free);
        return true;
    }
    CharacterComponent* other = gameStat.GetSameTypeFishingCharacter(character, spot);
    // Two fishermen without a type match each other in the search, so characterType is tested
    // before it is followed. A null nextPrefab means there is no next level to merge into.
    if (!other || other == character || !character->characterType ||
        !character->characterType->nextPrefab)
        return false;
    // The partner was found in this spot, so his index is not -1.
    gameEvent.onCharacterPutFullFishingSpot.Raise(character, other,
                                                  gameStat.GetFishingSpotExistIndex(other, spot));
    return true;
}
