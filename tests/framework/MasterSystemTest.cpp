/*
 * Builds a MasterSystem from small logging or probing systems and checks wiring, frame order,
 * loading, teardown and changes to the system list. The systems write "name.Call" strings to the
 * fixture's log, so one comparison shows both which calls were made and in what order.
 * Construction itself calls SetupEvents and so writes to the log, which is why tests clear it
 * before the part they measure. Frames are driven by calling OnUpdate on the host by hand.
 */
#include "framework/MasterSystem.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FrameworkTestTypes.h"
#include "framework/ILateUpdateSystem.h"

namespace {

using Corvel::AGameSystem;
using Corvel::MasterSystem;
using namespace fwtest;
using Log = std::vector<std::string>;

// A system that logs every call as "name.Call"; phases it runs are given by its bases.
class LoggingSystem : public AGameSystem {
public:
    LoggingSystem(Log& log, std::string name) : log(&log), name(std::move(name)) {}
    void SetupEvents() override { Record("SetupEvents"); }
    void OnLoaded() override { Record("OnLoaded"); }
    void OnDestroy() override { Record("OnDestroy"); }

protected:
    void Record(const std::string& call) { log->push_back(name + "." + call); }
    Log* log;
    std::string name;
};

// Implements the update phase by inheriting its interface, which is how the host sorts systems
// into phase lists.
class UpdatingSystem : public LoggingSystem, public Corvel::IUpdateSystem {
public:
    using LoggingSystem::LoggingSystem;
    void OnUpdate(float) override { Record("OnUpdate"); }
};

// Needs `steps` pre-update steps per frame; an update too when `alsoUpdates`.
class PreSystem : public LoggingSystem, public Corvel::IPreUpdateSystem {
public:
    PreSystem(Log& log, std::string name, int steps) : LoggingSystem(log, name), steps(steps) {}
    void StartPreUpdate() override {
        Record("StartPreUpdate");
        // Refilled at each start, so the same number of steps is needed again in the next frame.
        left = steps;
    }
    void OnPreUpdate(float) override {
        Record("OnPreUpdate");
        --left;
    }
    // With steps of 0 this is true right after the start, so the host has to ask before stepping:
    // such a system logs StartPreUpdate and no OnPreUpdate.
    bool IsFinishedPreUpdate() override { return left <= 0; }
    int steps, left = 0;
};

// Takes part in two phases, so the host counts and calls it in both lists while owning it once.
class PreAndUpdateSystem : public PreSystem, public Corvel::IUpdateSystem {
public:
    using PreSystem::PreSystem;
    void OnUpdate(float) override { Record("OnUpdate"); }
};

class PostSystem : public LoggingSystem,
                   public Corvel::IPostUpdateSystem,
                   public Corvel::ILateUpdateSystem {
public:
    PostSystem(Log& log, std::string name, int steps) : LoggingSystem(log, name), steps(steps) {}
    void StarPostUpdate() override {
        Record("StarPostUpdate");
        left = steps;
    }
    void OnPostUpdate(float) override {
        Record("OnPostUpdate");
        --left;
    }
    bool IsFinishedPostUpdate() override { return left <= 0; }
    // Gives the frame test something to miss: the host's OnUpdate is expected not to reach this
    // phase.
    void OnLateUpdate(float) override { Record("OnLateUpdate"); }
    int steps, left = 0;
};

// Builds the list by moving, since unique_ptr cannot be copied out of a braced initialiser. The
// order of the arguments becomes the registration order that the tests rely on.
template <class... Ts>
std::vector<std::unique_ptr<AGameSystem>> Systems(std::unique_ptr<Ts>... systems) {
    std::vector<std::unique_ptr<AGameSystem>> list;
    (list.push_back(std::move(systems)), ...);
    return list;
}

class MasterSystemTest : public FrameworkTest {
protected:
    // Belongs to the fixture, so it outlives every host and system made inside a test body.
    Log log;
};

// Checks during SetupEvents that it is wired and that the next system is not yet.
class WiringProbe : public AGameSystem {
public:
    WiringProbe* next = nullptr;
    bool wiredBeforeSetup = false, nextUnwired = false;
    void SetupEvents() override {
        // gameStat is left out because a host may be given none, as most tests here do.
        wiredBeforeSetup = masterSystem && gameEvent && gameFunction && entityManager;
        // Stays false for the last probe, which has no next, so the test asserts it for the first
        // one only.
        nextUnwired = next && !next->gameEvent;
    }
};

TEST_F(MasterSystemTest, SystemsAreWiredAndSubscribedOneAfterAnother) {
    auto first = std::make_unique<WiringProbe>();
    auto second = std::make_unique<WiringProbe>();
    first->next = second.get();
    // The raw pointers are taken before the moves below empty the unique_ptrs; they stay valid
    // because the host then owns the same objects.
    WiringProbe* a = first.get();
    WiringProbe* b = second.get();
    int stat = 0;
    // The test needs just a recognisable non-null address and compares the pointer without reading
    // through it.
    auto* gameStat = reinterpret_cast<::GameStat*>(&stat);
    MasterSystem host(gameStat, Systems(std::move(first), std::move(second)));
    EXPECT_TRUE(a->wiredBeforeSetup);
    EXPECT_TRUE(a->nextUnwired);
    EXPECT_TRUE(b->wiredBeforeSetup);
    EXPECT_EQ(b->masterSystem, &host);
    EXPECT_EQ(b->gameEvent, host.gameEvent.get());
    EXPECT_EQ(b->entityManager, host.entityManager.get());
    EXPECT_EQ(b->gameStat, gameStat);
    EXPECT_EQ(host.systemsCount, 2);
    EXPECT_EQ(host.updateSystemCount, 0);
}

// Subscribed in SetupEvents: sees group membership already up to date.
class GroupWatcher : public AGameSystem {
public:
    // No count can be -1, so a handler that never ran is told apart from an empty group, which is
    // the expected result on removal.
    int seenOnSpawn = -1, seenOnRemove = -1;
    void SetupEvents() override {
        gameEvent->onSpawnedEntity.Subscribe(this, &GroupWatcher::OnSpawned);
        gameEvent->onRemovedEntity.Subscribe(this, &GroupWatcher::OnRemoved);
    }
    void OnSpawned(Corvel::Entity*) {
        // Reads the count while the raise is still running, so 1 is possible only if the entity
        // manager's own handler came earlier.
        seenOnSpawn = entityManager->GetEntityNumbers<PositionGroup>();
    }
    void OnRemoved(Corvel::Entity*) {
        seenOnRemove = entityManager->GetEntityNumbers<PositionGroup>();
    }
};

TEST_F(MasterSystemTest, TheEntityManagerHearsOfEntitiesBeforeAnySystem) {
    auto watcher = std::make_unique<GroupWatcher>();
    GroupWatcher* w = watcher.get();
    MasterSystem host(nullptr, Systems(std::move(watcher)));
    Corvel::Entity* e = Spawn<Position>();
    host.gameEvent->onSpawnedEntity.Raise(e);
    host.gameEvent->onRemovedEntity.Raise(e);
    EXPECT_EQ(w->seenOnSpawn, 1);
    EXPECT_EQ(w->seenOnRemove, 0);
}

TEST_F(MasterSystemTest, AFrameRunsEachPhaseInRegistrationOrder) {
    // The registration order deliberately differs from the phase order: "post" is registered first
    // but runs last, while within a phase the order given here holds.
    MasterSystem host(nullptr, Systems(std::make_unique<PostSystem>(log, "post", 2),
                                       std::make_unique<UpdatingSystem>(log, "u1"),
                                       std::make_unique<PreSystem>(log, "pre", 2),
                                       std::make_unique<PreAndUpdateSystem>(log, "both", 1),
                                       std::make_unique<PreSystem>(log, "done", 0),
                                       std::make_unique<LoggingSystem>(log, "idle")));
    // Counts "pre", "both" and "done"; the two updating systems are "u1" and "both", and the
    // single long update is "post".
    EXPECT_EQ(host.longPreUpdateNumbers, 3);
    EXPECT_EQ(host.updateSystemCount, 2);
    EXPECT_EQ(host.longUpdateNumbers, 1);
    log.clear();

    host.OnUpdate(0.016f);
    // Each long system finishes all its steps before the next one starts, so "pre" takes both of
    // its steps ahead of "both.StartPreUpdate". Every pre-update comes before the first update,
    // and "idle" adds nothing.
    EXPECT_EQ(
        log, (Log{"pre.StartPreUpdate", "pre.OnPreUpdate", "pre.OnPreUpdate", "both.StartPreUpdate",
                  "both.OnPreUpdate", "done.StartPreUpdate", "u1.OnUpdate", "both.OnUpdate",
                  "post.StarPostUpdate", "post.OnPostUpdate", "post.OnPostUpdate"}));
}

TEST_F(MasterSystemTest, LoadingAndTeardownCallEverySystemInOrder) {
    auto host =
        std::make_unique<MasterSystem>(nullptr, Systems(std::make_unique<UpdatingSystem>(log, "a"),
                                                        std::make_unique<LoggingSystem>(log, "b")));
    log.clear();
    host->OnLoaded();
    host->Destructor();
    EXPECT_EQ(log, (Log{"a.OnLoaded", "b.OnLoaded", "a.OnDestroy", "b.OnDestroy"}));
    EXPECT_TRUE(host->systems.empty());
    EXPECT_EQ(host->updateSystemCount, 0);
    EXPECT_EQ(host->gameEvent, nullptr);
    EXPECT_EQ(host->gameFunction, nullptr);
    host->OnUpdate(0.016f);  // nothing left to call
    // Destroying the host after an explicit teardown must not call OnDestroy again, so the log
    // keeps its four entries.
    host.reset();
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(MasterSystemTest, AnAddedSystemUpdatesButIsNotWired) {
    MasterSystem host(nullptr, Systems(std::make_unique<UpdatingSystem>(log, "a")));
    log.clear();
    // The host takes ownership and returns a raw pointer for the checks. As the log was just
    // cleared, the final comparison also shows that adding calls no SetupEvents.
    AGameSystem* added = host.AddSystem(std::make_unique<UpdatingSystem>(log, "added"));
    host.AddSystem(std::make_unique<PreSystem>(log, "pre", 1));
    EXPECT_EQ(added->gameEvent, nullptr);
    EXPECT_EQ(added->entityManager, nullptr);
    EXPECT_EQ(host.systemsCount, 3);
    EXPECT_EQ(host.updateSystemCount, 2);
    EXPECT_EQ(host.longPreUpdateNumbers, 0);  // only the update list grows
    host.OnUpdate(0.016f);
    // "pre" is absent although systemsCount includes it, since its phase list was not extended.
    EXPECT_EQ(log, (Log{"a.OnUpdate", "added.OnUpdate"}));
}

TEST_F(MasterSystemTest, ARemovedSystemLeavesEveryListAndIsHandedBack) {
    MasterSystem host(nullptr, Systems(std::make_unique<PreAndUpdateSystem>(log, "both", 1),
                                       std::make_unique<UpdatingSystem>(log, "u")));
    AGameSystem* both = host.systems[0].get();
    log.clear();
    // Ownership comes back to the caller, who decides when the system is destroyed; it had been in
    // both the pre-update and the update list.
    std::unique_ptr<AGameSystem> removed = host.RemoveSystem(both);
    ASSERT_EQ(removed.get(), both);
    removed.reset();  // safe: no list still points at it
    EXPECT_EQ(host.systemsCount, 1);
    EXPECT_EQ(host.longPreUpdateNumbers, 0);
    host.OnUpdate(0.016f);
    EXPECT_EQ(log, (Log{"u.OnUpdate"}));  // and no OnDestroy
    EXPECT_EQ(host.RemoveSystem(both), nullptr);
}

// Unsubscribes in its destructor, as a careful system would.
class TidySystem : public AGameSystem {
public:
    ~TidySystem() override {
        // The pointer is null in a system that was never wired, for example one passed to
        // AddSystem, so it is tested first.
        if (gameEvent) gameEvent->onFluctuateMoney.Unsubscribe(this, &TidySystem::OnMoney);
    }
    void SetupEvents() override {
        gameEvent->onFluctuateMoney.Subscribe(this, &TidySystem::OnMoney);
    }
    void OnMoney() {}
};

TEST_F(MasterSystemTest, TheHostCanBeDestroyedWithoutTeardown) {
    auto host = std::make_unique<MasterSystem>(nullptr, Systems(std::make_unique<TidySystem>()));
    // Puts an entity in the manager's groups, so the host is destroyed while it still tracks
    // something.
    host->gameEvent->onSpawnedEntity.Raise(Spawn<Position>());
    host.reset();  // systems go while the hub they unsubscribe from still lives
    SUCCEED();
}

}  // namespace
