// ComponentGroupModel<T, T1>: what every generic group shares, whatever its number of
// data fields: membership by the bit of its first component type, and new views made by
// the group type's default constructor.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/ComponentGroup.h"
#include "framework/ECSDefinition.h"

namespace Corvel {

class Entity;

template <class T, class T1>
class ComponentGroupModel : public ComponentGroup {
public:
    std::uint64_t GetTargetBits() override { return ECSDefinition::GetComponentBit<T1>(); }
    std::unique_ptr<ComponentGroup> CreateInstance(Entity*) override {
        return std::make_unique<T>();
    }
};

}  // namespace Corvel
