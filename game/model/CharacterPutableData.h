// CharacterPutableData: what releasing a dragged fisherman over an entity does. The
// subclasses (merge area, fishing spot, other fisherman) override the release; true means
// an event took the fisherman, false sends him back. No fields.
#pragma once

#include "platform/content/DataAsset.h"
#include "platform/physics/RaycastHit.h"

class CharacterComponent;
class GameStat;

namespace Corvel {
class Entity;
class GameEvent;
}  // namespace Corvel

class CharacterPutableData : public DataAsset {
public:
    template <class V>
    void Fields(V&) {}

    virtual bool OnTouchCharacterMoved(Corvel::Entity* entity, CharacterComponent* character,
                                       const RaycastHit& hit, GameStat& gameStat,
                                       Corvel::GameEvent& gameEvent);
    virtual bool OnTouchCharacterStayed(Corvel::Entity* entity, CharacterComponent* character,
                                        const RaycastHit& hit, GameStat& gameStat,
                                        Corvel::GameEvent& gameEvent);
    virtual bool OnTouchCharacterEnded(Corvel::Entity* entity, CharacterComponent* character,
                                       const RaycastHit& hit, GameStat& gameStat,
                                       Corvel::GameEvent& gameEvent);
};
