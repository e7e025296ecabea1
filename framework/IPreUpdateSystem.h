// IPreUpdateSystem: for systems with a pre-update phase that runs to completion within the frame,
// before the updates: StartPreUpdate, then OnPreUpdate until IsFinishedPreUpdate says so.
#pragma once

namespace Corvel {

class IPreUpdateSystem {
public:
    virtual ~IPreUpdateSystem() = default;
    virtual void StartPreUpdate() = 0;
    virtual void OnPreUpdate(float deltaTime) = 0;
    virtual bool IsFinishedPreUpdate() = 0;
};

}  // namespace Corvel
