// IUpdateSystem: for systems with a per-frame update, called once per frame in registration order.
#pragma once

namespace Corvel {

class IUpdateSystem {
public:
    virtual ~IUpdateSystem() = default;
    virtual void OnUpdate(float deltaTime) = 0;
};

}  // namespace Corvel
