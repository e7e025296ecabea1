// ComponentGroup: a small typed view of one entity, naming the components a system needs
// and holding direct references to them, so that visiting a group does no lookup per
// entity. Each group type has one chunk that keeps a view per member and reuses the
// views of retired members. Most groups derive from ComponentGroupOf; a group written by
// hand implements the three operations itself.
#pragma once

#include <cstdint>
#include <memory>

namespace Corvel {

class Entity;

class ComponentGroup {
public:
    ComponentGroup() = default;
    virtual ~ComponentGroup();

    Entity* entity = nullptr;
    bool isActivated = true;

    // The component bits an entity must have to be a member.
    virtual std::uint64_t GetTargetBits() = 0;
    // Fills the view's references from the entity.
    virtual void Init(Entity* entity) = 0;
    // A new, default-constructed view of the same group type.
    virtual std::unique_ptr<ComponentGroup> CreateInstance(Entity* entity) = 0;

    // A new view of the same type, initialised for the entity.
    std::unique_ptr<ComponentGroup> CloneModel(Entity* entity);

protected:
    ComponentGroup(const ComponentGroup&) = default;
    ComponentGroup& operator=(const ComponentGroup&) = default;
};

}  // namespace Corvel
