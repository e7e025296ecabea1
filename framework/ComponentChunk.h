// ComponentChunk: the views of one group type. It keeps one view per member entity,
// recycles the views of retired members (the most recently freed index first) and answers
// the queries the entity manager offers: visit every member, test, count, find the first
// or the nearest member.
//
// Every visit takes the number of views once at its start and walks the view indices
// upwards, skipping retired views, so a view appended during the visit is not visited, a
// view retired during it is skipped and a view reused at an index not yet reached is
// visited with its new entity. Views are stored by value in the concrete group type
// (ViewStorage); `groups[i]` is the view with index i. The chunk alone writes a view's
// `isActivated`, together with the view's activity bit, which the visits read. OnDestroy
// is teardown: never call it from inside one of the chunk's own visits.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>

#include "framework/ComponentGroup.h"
#include "framework/Entity.h"
#include "framework/ViewStorage.h"

namespace Corvel {

class ComponentChunk {
public:
    // The model must be of the exact group type T the chunk will hold.
    template <class T>
    ComponentChunk(std::unique_ptr<T> groupModel, int slotID)
        : groupSlotID(slotID), groups(ViewStorage::Of<T>()) {
        static_assert(std::is_base_of_v<ComponentGroup, T> && !std::is_abstract_v<T>,
                      "a chunk holds views of one concrete group type");
        if (!groupModel || typeid(*groupModel) != typeid(T))
            throw std::invalid_argument("a chunk's model must be of its exact group type");
        bits = groupModel->GetTargetBits();
        model = std::move(groupModel);
    }
    ComponentChunk(const ComponentChunk&) = delete;
    ComponentChunk& operator=(const ComponentChunk&) = delete;
    ~ComponentChunk();

    int groupSlotID;
    std::uint64_t bits = 0;
    std::unique_ptr<ComponentGroup> model;
    ViewStorage groups;            // every view ever created, by view index
    std::vector<int> bannedIndex;  // freed view indices, last in first out

    // Gives a member candidate a view: a freed one if any, else a new one. An entity
    // that already holds an active view here keeps it.
    void AddEntity(Entity* entity);
    // Retires the entity's view. Ignored unless the entity holds an active view here.
    void RemoveEntity(Entity* entity);
    bool IsTarget(const Entity* entity) const { return entity && (bits & ~entity->bits) == 0; }
    int GetEntityNumbers() const {
        return static_cast<int>(groups.size()) - static_cast<int>(bannedIndex.size());
    }

    template <class T, class F>
    void Iterate(F&& callback) {
        Walk<T>([&](T& view) {
            callback(view);
            return true;
        });
    }
    template <class T, class F>
    void Iterate(F&& callback, float deltaTime) {
        Walk<T>([&](T& view) {
            callback(view, deltaTime);
            return true;
        });
    }
    // False at the first member for which the predicate is false; true otherwise.
    template <class T, class P>
    bool Check(P&& predicate) {
        bool result = true;
        Walk<T>([&](T& view) { return result = static_cast<bool>(predicate(view)); });
        return result;
    }
    template <class T, class F>
    int Count(F&& function) {
        int sum = 0;
        Walk<T>([&](T& view) {
            sum += static_cast<int>(function(view));
            return true;
        });
        return sum;
    }
    // The entity of the first member for which predicate(view, value) holds, or nullptr.
    template <class T, class P>
    Entity* GetEntityToValue(P&& predicate, int value) {
        Entity* found = nullptr;
        Walk<T>([&](T& view) {
            if (!predicate(view, value)) return true;
            found = view.entity;
            return false;
        });
        return found;
    }

    Entity* GetFirstEntity() const;
    // Members within `distance` of the point, the border included, in view-index order.
    std::vector<Entity*> GetEntityCloseToPoint(glm::vec3 position, float distance) const;
    // The nearest member; among equal distances the lowest view index wins.
    Entity* GetClosestEntityToPoint(glm::vec3 position) const;

    // Drops every view. The chunk is not used afterwards.
    void OnDestroy();

    const std::type_info& ViewType() const { return groups.ViewType(); }

private:
    // Calls visit(view) on each active view, in index order, until it returns false. A
    // visit that adds or retires a member bumps `changes`; the walk then reads the
    // activity word again, so that views not reached yet are seen as they now are. A
    // word whose 64 views are all active is walked with a plain counter.
    template <class T, class F>
    void Walk(F&& visit) {
        if (typeid(T) != groups.ViewType()) ThrowWrongType(typeid(T));
        const std::size_t n = groups.size();
        std::size_t base = 0;
        for (int b = 0; base < n; ++b) {
            T* block = groups.Block<T>(b);
            const std::size_t length =
                std::min(static_cast<std::size_t>(ViewStorage::BlockCapacity(b)), n - base);
            for (std::size_t first = 0; first < length; first += 64) {
                const std::size_t word = (base + first) >> 6;
                const std::size_t inWord = std::min<std::size_t>(64, length - first);
                const std::uint64_t limit =
                    inWord == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << inWord) - 1;
                T* views = block + first;
                std::uint64_t pending = groups.ActiveWord(word) & limit;
                int k = 0;
                if (pending == ~std::uint64_t{0}) {
                    const std::uint32_t seen = changes;
                    for (; k < 64; ++k) {
                        if (!visit(views[k])) return;
                        if (changes != seen) break;
                    }
                    if (k == 64) continue;
                    pending = groups.ActiveWord(word) & ~((std::uint64_t{2} << k) - 1);
                }
                while (pending) {
                    k = std::countr_zero(pending);
                    const std::uint32_t seen = changes;
                    if (!visit(views[k])) return;
                    pending &= pending - 1;
                    if (changes != seen)
                        pending = groups.ActiveWord(word) & limit & ~((std::uint64_t{2} << k) - 1);
                }
            }
            base += length;
        }
    }
    // Calls visit(view) on each active view, in index order, without the concrete type.
    template <class F>
    void WalkViews(F&& visit) const {
        const std::size_t n = groups.size();
        for (std::size_t word = 0; word * 64 < n; ++word) {
            std::uint64_t pending = groups.ActiveWord(word);
            while (pending) {
                const int k = std::countr_zero(pending);
                const std::size_t index = word * 64 + static_cast<std::size_t>(k);
                const std::uint64_t done = pending ^ (pending - 1);
                if (index >= n || !visit(*groups[index])) return;
                pending = groups.ActiveWord(word) & ~done;
            }
        }
    }
    [[noreturn]] void ThrowWrongType(const std::type_info& asked) const;
    std::uint32_t changes = 0;  // bumped by every change of membership
    void InitOrRetire(ComponentGroup& view, Entity* entity, std::size_t index, bool isNew);
};

}  // namespace Corvel
