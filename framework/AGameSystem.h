// AGameSystem: the base of every system. A system owns one concern of the game; it talks
// to the others only through the event hub, the shared game state and entity queries.
// The host sets the shared references, then calls SetupEvents (subscribe there),
// OnLoaded once the level is ready, and OnDestroy at teardown.
#pragma once

class GameStat;

namespace Corvel {

class EntityManager;
class GameEvent;
class GameFunction;
class MasterSystem;

class AGameSystem {
public:
    AGameSystem(const AGameSystem&) = delete;
    AGameSystem& operator=(const AGameSystem&) = delete;
    virtual ~AGameSystem() = default;

    // Non-owning, set by the host; empty until then.
    MasterSystem* masterSystem = nullptr;
    GameEvent* gameEvent = nullptr;
    GameFunction* gameFunction = nullptr;
    EntityManager* entityManager = nullptr;
    ::GameStat* gameStat = nullptr;

    virtual void SetupEvents() {}
    virtual void OnLoaded() {}
    virtual void OnDestroy() {}

protected:
    AGameSystem() = default;
};

}  // namespace Corvel
