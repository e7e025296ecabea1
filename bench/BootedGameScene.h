// BootedGameScene: the shipped game scene booted through the engine on the shipped content
// and a memory store holding no record (a first run), ticked until GameMain has loaded. The
// set-up of the benchmarks that measure the real scene's frame through its engine and its
// host; each one settles or stirs the game its own way from there.
#pragma once

#include <memory>

#include "framework/MasterSystem.h"
#include "platform/scene/Engine.h"
#include "shell/GameMain.h"

namespace bench {

class BootedGameScene {
public:
    BootedGameScene();
    ~BootedGameScene();
    BootedGameScene(const BootedGameScene&) = delete;
    BootedGameScene& operator=(const BootedGameScene&) = delete;

    // False when the scene did not load or GameMain did not finish loading in ten seconds.
    bool Booted() const { return main != nullptr; }

    // The host's system of that type (the set-up's look-up, never a frame's).
    template <class T>
    T* System() {
        for (auto& system : main->masterSystem->systems)
            if (auto* found = dynamic_cast<T*>(system.get())) return found;
        return nullptr;
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    GameMain* main = nullptr;  // null unless booted
};

}  // namespace bench
