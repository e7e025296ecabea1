// EntityManager: one chunk per registered group type, and the systems' one way of finding
// entities. It keeps the chunks in step with the game through the two lifecycle events:
// an entity announced with onSpawnedEntity joins every group whose membership test it
// passes, one retired with onRemovedEntity leaves them. Built after the registry, by the
// system host, before any system subscribes, so it is the first subscriber of both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "framework/ComponentChunk.h"
#include "framework/ECSDefinition.h"
#include "framework/GroupTypeSlot.h"

namespace Corvel {

class Entity;
class GameEvent;

class EntityManager {
public:
    // Builds a chunk per registered group type; subscribes to the hub when one is given.
    explicit EntityManager(GameEvent* gameEvent);
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;
    ~EntityManager();

    std::vector<std::unique_ptr<ComponentChunk>> componentChunks;
    int groupNumbers = 0;

    // The handlers of onSpawnedEntity and onRemovedEntity: every chunk, in slot order,
    // applies its membership test.
    void AddEntity(Entity* entity);
    void RemoveEntity(Entity* entity);

    template <class T>
    int GetEntityNumbers() {
        return Chunk<T>().GetEntityNumbers();
    }
    template <class T, class F>
    void Foreach(F&& callback) {
        Chunk<T>().template Iterate<T>(std::forward<F>(callback));
    }
    template <class T, class F>
    void Foreach(F&& callback, float deltaTime) {
        Chunk<T>().template Iterate<T>(std::forward<F>(callback), deltaTime);
    }
    template <class T>
    Entity* GetFirst() {
        return Chunk<T>().GetFirstEntity();
    }
    template <class T>
    std::vector<Entity*> GetEntitiesCloseToPoint(glm::vec3 position, float distance) {
        return Chunk<T>().GetEntityCloseToPoint(position, distance);
    }
    template <class T>
    Entity* GetClosestEntityToPoint(glm::vec3 position) {
        return Chunk<T>().GetClosestEntityToPoint(position);
    }
    template <class T, class P>
    bool Check(P&& predicate) {
        return Chunk<T>().template Check<T>(std::forward<P>(predicate));
    }
    template <class T, class F>
    int Count(F&& function) {
        return Chunk<T>().template Count<T>(std::forward<F>(function));
    }
    template <class T, class P>
    Entity* GetEntityToValue(P&& predicate, int value) {
        return Chunk<T>().template GetEntityToValue<T>(std::forward<P>(predicate), value);
    }

    // The chunk of group type T; throws std::out_of_range for a type not registered when
    // this manager was built.
    template <class T>
    ComponentChunk& Chunk() {
        const auto slot = static_cast<std::size_t>(GroupTypeSlot<std::remove_cv_t<T>>::slot);
        if (slot < componentChunks.size() && componentChunks[slot]) return *componentChunks[slot];
        ECSDefinition::ThrowUnregisteredGroup(typeid(T));
    }

    // Drops every chunk's views and stops listening to the hub. Not used afterwards.
    void OnDestroy();

private:
    void Detach();
    GameEvent* gameEvent = nullptr;
    // Which slots to offer an entity: for each component bit, the slots whose lowest
    // target bit it is. With at most 64 groups an announcement then only looks at the
    // groups the entity's components could open, still in slot order.
    bool indexed = false;
    std::vector<std::uint64_t> slotsByBit;
    std::uint64_t slotsWithoutBits = 0;
    template <class F>
    void ForEachCandidate(const Entity& entity, F&& offer);
};

}  // namespace Corvel
