// LifeTimeGroup: the view the lifetime system walks. Written by hand rather than in the
// generic form because joining the group restarts the entity's lifetime: Init zeroes the
// component's timeCount, so a pooled entity that is announced again lives its full time.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/ComponentGroup.h"
#include "framework/services/LifeTimeComponent.h"

namespace Corvel {

class LifeTimeGroup : public ComponentGroup {
public:
    LifeTimeComponent* lifeTimeComponent = nullptr;
    float timeCount = 0.0f;  // kept for the record's shape; the component's count is used

    std::uint64_t GetTargetBits() override;
    void Init(Entity* entity) override;
    std::unique_ptr<ComponentGroup> CreateInstance(Entity* entity) override;
};

}  // namespace Corvel
