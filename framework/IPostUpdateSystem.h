// IPostUpdateSystem: for systems with a post-update phase that runs to completion within the frame,
// after the updates: StarPostUpdate, then OnPostUpdate until IsFinishedPostUpdate says so.
#pragma once

namespace Corvel {

class IPostUpdateSystem {
public:
    virtual ~IPostUpdateSystem() = default;
    virtual void StarPostUpdate() = 0;
    virtual void OnPostUpdate(float deltaTime) = 0;
    virtual bool IsFinishedPostUpdate() = 0;
};

}  // namespace Corvel
