// CollisionHandler: forwards the collisions that begin on its object's collider to a
// callback, with the entity the object stands for. A designer places it and points
// `entity` at the object's EntityComponent; code that wants the contacts sets the
// callback. Unset, a collision is ignored. A copy (Instantiate) keeps the authored entity,
// not the callback: code sets that on the copy it is interested in.
#pragma once

#include <functional>

#include "platform/physics/ContactReceiver.h"

struct Collision;

namespace Corvel {

class Entity;
class EntityComponent;

class CollisionHandler : public ContactReceiver {
public:
    CollisionHandler() = default;
    CollisionHandler(const CollisionHandler& other)
        : ContactReceiver(other), entity(other.entity) {}

    EntityComponent* entity = nullptr;
    std::function<void(Entity*, const Collision&)> onCollisionEnter;

    template <class V>
    void Fields(V& v) {
        v("entity", entity);
    }

    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace Corvel
