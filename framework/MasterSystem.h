// MasterSystem: the system host. It creates what every system shares (the event hub, the
// spawn functions, the entity manager), hands it to each system in registration order,
// lets each subscribe, and drives the per-frame phases: pre-update (each system run to
// completion), update, post-update (each run to completion). It owns the systems.
//
// Members are declared so that destruction runs systems first, then the entity manager
// (which still unsubscribes from a live hub), then the spawn functions and the hub.
#pragma once

#include <memory>
#include <vector>

#include "framework/AGameSystem.h"
#include "framework/EntityManager.h"
#include "framework/GameEvent.h"
#include "framework/GameFunction.h"
#include "framework/IPostUpdateSystem.h"
#include "framework/IPreUpdateSystem.h"
#include "framework/IUpdateSystem.h"

class GameStat;

namespace Corvel {

class MasterSystem {
public:
    // Wires and subscribes the systems, in order: system k subscribes before k+1 is wired.
    MasterSystem(::GameStat* gameStat, std::vector<std::unique_ptr<AGameSystem>> systems);
    MasterSystem(const MasterSystem&) = delete;
    MasterSystem& operator=(const MasterSystem&) = delete;
    ~MasterSystem();

    std::unique_ptr<GameEvent> gameEvent;
    std::unique_ptr<GameFunction> gameFunction;
    std::unique_ptr<EntityManager> entityManager;
    ::GameStat* gameStat = nullptr;

    std::vector<std::unique_ptr<AGameSystem>> systems;
    std::vector<IPreUpdateSystem*> longPreUpdateSystems;
    std::vector<IUpdateSystem*> updateSystems;
    std::vector<IPostUpdateSystem*> longUpdateSystems;
    int systemsCount = 0;
    int updateSystemCount = 0;
    int longPreUpdateNumbers = 0;
    int longUpdateNumbers = 0;

    // OnLoaded of every system, in registration order.
    void OnLoaded();
    // One frame: the pre-update, update and post-update phases.
    void OnUpdate(float deltaTime);

    // Appends the system (and its update phase). Its references stay empty, and neither
    // SetupEvents nor OnLoaded is called.
    AGameSystem* AddSystem(std::unique_ptr<AGameSystem> system);
    // Takes the system out of every list and hands it back; its OnDestroy is not called.
    // Null when it is not one of this host's systems.
    std::unique_ptr<AGameSystem> RemoveSystem(AGameSystem* system);

    // Teardown: OnDestroy of every system, then the systems, the entity manager's views,
    // the spawn functions and the hub are dropped. The host is not used afterwards.
    void Destructor();

private:
    void UpdateCounts();
};

}  // namespace Corvel
