// TriggerHandler: forwards the colliders that enter its object's trigger to a callback,
// with the entity the object stands for. A designer places it and points `entity` at the
// object's EntityComponent; code that wants the entries sets the callback. Unset, an entry
// is ignored. A copy (Instantiate) keeps the authored entity, not the callback.
#pragma once

#include <functional>

#include "platform/physics/ContactReceiver.h"

class Collider;

namespace Corvel {

class Entity;
class EntityComponent;

class TriggerHandler : public ContactReceiver {
public:
    TriggerHandler() = default;
    TriggerHandler(const TriggerHandler& other) : ContactReceiver(other), entity(other.entity) {}

    EntityComponent* entity = nullptr;
    std::function<void(Entity*, Collider&)> onTriggerEnter;

    template <class V>
    void Fields(V& v) {
        v("entity", entity);
    }

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace Corvel
