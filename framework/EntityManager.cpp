/*
 * Creates one chunk per group slot and passes announced and retired entities to the chunks that
 * might hold them. The constructor files each slot under the lowest component bit its chunk asks
 * for; ForEachCandidate later gathers slots from the entity's own bits, and the chunk makes the
 * final decision.
 */
#include "framework/EntityManager.h"

#include <bit>

#include "framework/GameEvent.h"

namespace Corvel {

EntityManager::EntityManager(GameEvent* hub) : groupNumbers(ECSDefinition::groupNumbers) {
    componentChunks.resize(static_cast<std::size_t>(groupNumbers));
    for (const auto& group : ECSDefinition::GroupTypes()) {
        const int slot = ECSDefinition::GetComponentGroupIDSlot(group.type);
        componentChunks[static_cast<std::size_t>(slot)] = group.makeChunk(slot);
    }
    // A set of slots is held in one 64-bit mask, so with more than 64 groups every chunk is
    // offered each entity instead.
    indexed = componentChunks.size() <= 64;
    if (indexed) {
        slotsByBit.assign(64, 0);
        for (std::size_t i = 0; i < componentChunks.size(); ++i) {
            if (!componentChunks[i]) continue;
            const std::uint64_t target = componentChunks[i]->bits;
            const std::uint64_t slot = std::uint64_t{1} << i;
            if (target == 0)
                slotsWithoutBits |= slot;
            else
                slotsByBit[static_cast<std::size_t>(std::countr_zero(target))] |= slot;
        }
    }
    if (hub) {
        hub->onSpawnedEntity.Subscribe<&EntityManager::AddEntity>(this);
        hub->onRemovedEntity.Subscribe<&EntityManager::RemoveEntity>(this);
        gameEvent = hub;
    }
}

EntityManager::~EntityManager() {
    Detach();
}

template <class F>
void EntityManager::ForEachCandidate(const Entity& entity, F&& offer) {
    if (!indexed) {
        for (auto& chunk : componentChunks)
            if (chunk) offer(*chunk);
        return;
    }
    std::uint64_t slots = slotsWithoutBits;
    // Each step clears the lowest set bit: 0b1100, then 0b1000, then 0. Merging into one mask
    // means a slot is offered only once, and the loop below visits slots in ascending order.
    for (std::uint64_t bits = entity.bits; bits; bits &= bits - 1)
        slots |= slotsByBit[static_cast<std::size_t>(std::countr_zero(bits))];
    for (; slots; slots &= slots - 1)
        offer(*componentChunks[static_cast<std::size_t>(std::countr_zero(slots))]);
}

void EntityManager::AddEntity(Entity* entity) {
    if (!entity) return;
    ForEachCandidate(*entity, [entity](ComponentChunk& chunk) { chunk.AddEntity(entity); });
}

void EntityManager::RemoveEntity(Entity* entity) {
    if (!entity) return;
    // Slots are picked from the bits the entity has now, so it should still carry those it was
    // added with.
    ForEachCandidate(*entity, [entity](ComponentChunk& chunk) { chunk.RemoveEntity(entity); });
}

void EntityManager::OnDestroy() {
    for (auto& chunk : componentChunks)
        if (chunk) chunk->OnDestroy();
    Detach();
}

void EntityManager::Detach() {
    // Clearing gameEvent below makes a second call harmless, as when the destructor follows
    // OnDestroy. Until then the hub must stay alive.
    if (!gameEvent) return;
    gameEvent->onSpawnedEntity.Unsubscribe<&EntityManager::AddEntity>(this);
    gameEvent->onRemovedEntity.Unsubscribe<&EntityManager::RemoveEntity>(this);
    gameEvent = nullptr;
}

}  // namespace Corvel
