// LifeTimeSystem: retires short-lived entities (tap ripples, money texts, merge bursts)
// once their LifeTimeComponent has run out, by raising onRemovedEntity; the pool parks them.
#pragma once

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"

namespace Corvel {

class LifeTimeGroup;

class LifeTimeSystem : public AGameSystem, public IUpdateSystem {
public:
    void OnUpdate(float deltaTime) override;

private:
    void Tick(LifeTimeGroup& group, float deltaTime);
};

}  // namespace Corvel
