// ILateUpdateSystem: for systems with a late update. Declared for systems that want one; the host
// neither keeps nor calls late-update systems.
#pragma once

namespace Corvel {

class ILateUpdateSystem {
public:
    virtual ~ILateUpdateSystem() = default;
    virtual void OnLateUpdate(float deltaTime) = 0;
};

}  // namespace Corvel
