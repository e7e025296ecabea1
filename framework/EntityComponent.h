// EntityComponent: the authored list of a scene object's components, and the one way an
// entity comes to be. ToEntity builds the entity once and returns the same one ever
// after. The behaviour owns its components and the entity built from them; a copy (a
// template being instantiated) gets its own clones of the components and no entity yet.
#pragma once

#include <memory>
#include <vector>

#include "framework/Entity.h"
#include "framework/IComponent.h"
#include "platform/scene/Behaviour.h"

namespace Corvel {

class EntityComponent : public Behaviour {
public:
    EntityComponent();
    EntityComponent(const EntityComponent& other);
    EntityComponent& operator=(const EntityComponent&) = delete;
    ~EntityComponent() override;

    std::vector<std::unique_ptr<IComponent>> components;
    Entity* owner = nullptr;  // the entity built by ToEntity, empty before

    template <class V>
    void Fields(V& v) {
        v("components", components);
    }

    Entity* ToEntity();

private:
    std::unique_ptr<Entity> entity;
};

}  // namespace Corvel
