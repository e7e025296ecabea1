// GameMainUpdater: the per-frame driver. Added disabled by GameMain and enabled only
// when loading has finished, so no system ticks while the level is being built.
#pragma once

#include "platform/scene/Behaviour.h"

namespace Corvel {
class MasterSystem;
}

class GameMainUpdater : public Behaviour {
public:
    Corvel::MasterSystem* masterSystem = nullptr;

    template <class V>
    void Fields(V&) {}

    void Update() override;
};
