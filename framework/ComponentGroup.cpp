/*
 * Makes a ready view in two steps: CreateInstance builds it, Init fills it.
 */
#include "framework/ComponentGroup.h"

namespace Corvel {

ComponentGroup::~ComponentGroup() = default;

std::unique_ptr<ComponentGroup> ComponentGroup::CloneModel(Entity* entity) {
    auto view = CreateInstance(entity);
    view->Init(entity);
    return view;
}

}  // namespace Corvel
