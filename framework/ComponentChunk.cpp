#include "framework/ComponentChunk.h"

#include <limits>
#include <string>

#include "platform/reflection/TypeName.h"
#include "platform/scene/Transform.h"

namespace Corvel {

namespace {

[[noreturn, gnu::noinline, gnu::cold]] void ThrowNoGroupSlot(int slot) {
    throw std::logic_error("entity has no group slot " + std::to_string(slot) +
                           " (built before ECSDefinition::Init?)");
}

// This chunk's slot in the entity's group table; an entity built before the registry was
// initialised has none.
int& GroupIdOf(Entity& entity, int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= entity.groupIds.size())
        ThrowNoGroupSlot(slot);
    return entity.groupIds[static_cast<std::size_t>(slot)];
}

bool DistanceOf(const ComponentGroup& view, glm::vec3 position, float& squared) {
    if (!view.entity || !view.entity->transform) return false;
    const glm::vec3 d = view.entity->transform->Position() - position;
    squared = glm::dot(d, d);
    return true;
}

}  // namespace

ComponentChunk::~ComponentChunk() = default;

void ComponentChunk::AddEntity(Entity* entity) {
    if (!IsTarget(entity)) return;
    int& index = GroupIdOf(*entity, groupSlotID);
    // A repeated announcement would give the entity a second live view, visited twice
    // and never retired; it keeps the one it has.
    const auto held = static_cast<std::size_t>(index);
    if (held < groups.size() && groups.IsActive(held) && groups[held]->entity == entity) return;

    ++changes;
    if (!bannedIndex.empty()) {
        const auto reused = static_cast<std::size_t>(bannedIndex.back());
        ComponentGroup* view = groups[reused];
        view->entity = entity;
        index = static_cast<int>(reused);
        view->isActivated = true;
        groups.SetActive(reused, true);
        InitOrRetire(*view, entity, reused, false);
        bannedIndex.pop_back();
        return;
    }
    // Room first, so that a failure below never leaves a view off the free stack, and
    // retiring never allocates.
    if (bannedIndex.capacity() <= groups.size()) bannedIndex.reserve(2 * groups.size() + 16);
    ComponentGroup* view = groups.Append();
    const std::size_t added = groups.size() - 1;
    view->entity = entity;
    index = static_cast<int>(added);
    InitOrRetire(*view, entity, added, true);
}

// A view whose Init fails (a data type missing from the registry) must not stay active
// with half its references; a new one goes on the free stack like a retired one.
void ComponentChunk::InitOrRetire(ComponentGroup& view, Entity* entity, std::size_t index,
                                  bool isNew) {
    try {
        groups.InitView(view, entity);
    } catch (...) {
        ++changes;
        view.isActivated = false;
        groups.SetActive(index, false);
        if (isNew) bannedIndex.push_back(static_cast<int>(index));
        throw;
    }
}

void ComponentChunk::RemoveEntity(Entity* entity) {
    if (!IsTarget(entity)) return;
    if (groupSlotID < 0 || static_cast<std::size_t>(groupSlotID) >= entity->groupIds.size()) return;
    const auto index =
        static_cast<std::size_t>(entity->groupIds[static_cast<std::size_t>(groupSlotID)]);
    // An entity that holds no active view of its own here (never announced, or already
    // retired) must not free somebody else's view, nor free its own twice.
    if (index >= groups.size() || !groups.IsActive(index)) return;
    ComponentGroup* view = groups[index];
    if (view->entity != entity) return;
    ++changes;
    view->isActivated = false;
    groups.SetActive(index, false);
    bannedIndex.push_back(static_cast<int>(index));
}

Entity* ComponentChunk::GetFirstEntity() const {
    Entity* first = nullptr;
    WalkViews([&](const ComponentGroup& view) {
        first = view.entity;
        return false;
    });
    return first;
}

std::vector<Entity*> ComponentChunk::GetEntityCloseToPoint(glm::vec3 position,
                                                           float distance) const {
    std::vector<Entity*> result;
    const float limit = distance * distance;
    WalkViews([&](const ComponentGroup& view) {
        float squared = 0.0f;
        if (DistanceOf(view, position, squared) && squared <= limit) result.push_back(view.entity);
        return true;
    });
    return result;
}

Entity* ComponentChunk::GetClosestEntityToPoint(glm::vec3 position) const {
    Entity* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    WalkViews([&](const ComponentGroup& view) {
        float squared = 0.0f;
        if (DistanceOf(view, position, squared) && squared < best) {
            best = squared;
            closest = view.entity;
        }
        return true;
    });
    return closest;
}

void ComponentChunk::OnDestroy() {
    ++changes;
    bannedIndex.clear();
    groups.Clear();
}

void ComponentChunk::ThrowWrongType(const std::type_info& asked) const {
    throw std::logic_error("chunk of " + ReadableTypeName(groups.ViewType()) + " visited as " +
                           ReadableTypeName(asked));
}

}  // namespace Corvel
