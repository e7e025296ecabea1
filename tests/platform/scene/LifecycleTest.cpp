// The behaviour lifecycle as a scene drives it: Awake, OnEnable, Start, Update and
// OnDisable in the right order and the right number of times, whatever activation,
// enabling and reparenting do, including from inside the callbacks themselves.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "tests/platform/scene/RecordingBehaviour.h"

namespace {

// Starts, but has no Update of its own.
class StartOnly : public Behaviour {
public:
    explicit StartOnly(EventLog& log) : log(&log) {}
    void Start() override { log->push_back("starter.Start"); }
    EventLog* log;
};
// Has an Update only through the class it derives from.
class InheritsUpdate : public RecordingBehaviour {
public:
    using RecordingBehaviour::RecordingBehaviour;
};

// Drives a scene by hand, without an engine, so each test decides when a frame happens and which
// calls come between frames.
class LifecycleTest : public ::testing::Test {
protected:
    Scene scene{"test"};
    EventLog log;

    // The enabled flag is written before AddBehaviour, because adding to an active object runs
    // Awake and OnEnable at once. The object takes ownership, and the returned pointer only refers
    // to the behaviour.
    RecordingBehaviour* Add(SceneObject* object, const std::string& label, bool enabled = true) {
        auto b = std::make_unique<RecordingBehaviour>(log, label);
        b->enabled = enabled;
        return static_cast<RecordingBehaviour*>(object->AddBehaviour(std::move(b)));
    }
    // Starts come before updates, so a behaviour created during the updates finds the starts of
    // its frame already past and begins one frame later.
    void Frame() {
        scene.RunStarts();
        scene.RunUpdates();
        scene.RunRoutines();
    }
    // Returns the events since the last call and empties the log, so each expectation covers one
    // step alone.
    EventLog Take() { return std::exchange(log, {}); }
};

TEST_F(LifecycleTest, ActiveObjectWakesOnAddAndStartsBeforeItsFirstUpdate) {
    SceneObject* o = scene.CreateObject("o");
    RecordingBehaviour* b = Add(o, "b");
    EXPECT_EQ(Take(), (EventLog{"b.Awake", "b.OnEnable"}));
    EXPECT_TRUE(b->IsActiveAndEnabled());
    Frame();
    EXPECT_EQ(Take(), (EventLog{"b.Start", "b.Update"}));
    Frame();
    EXPECT_EQ(Take(), (EventLog{"b.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationToWake) {
    SceneObject* o = scene.CreateObject("o");
    o->SetActive(false);
    Add(o, "b");
    Frame();
    EXPECT_TRUE(Take().empty());
    o->SetActive(true);
    EXPECT_EQ(Take(), (EventLog{"b.Awake", "b.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (EventLog{"b.Start", "b.Update"}));
}

TEST_F(LifecycleTest, ToggleActivityAwakesOnceAndStartsOnce) {
    SceneObject* o = scene.CreateObject("o");
    Add(o, "b");
    Frame();
    Take();
    o->SetActive(false);
    // Repeating the current state must do nothing: one OnDisable is expected for the two calls.
    o->SetActive(false);
    Frame();
    EXPECT_EQ(Take(), (EventLog{"b.OnDisable"}));
    o->SetActive(true);
    Frame();
    // Neither Awake nor Start comes back after the pause.
    EXPECT_EQ(Take(), (EventLog{"b.OnEnable", "b.Update"}));
}

TEST_F(LifecycleTest, DeactivatedBeforeItsFirstFrameStartsWhenBackOn) {
    SceneObject* o = scene.CreateObject("o");
    Add(o, "b");
    o->SetActive(false);
    Frame();
    // The behaviour is enabled a second time before it ever started. It must not be queued twice,
    // so one Start is expected over the two frames.
    o->SetActive(true);
    Take();
    Frame();
    Frame();
    EXPECT_EQ(Take(), (EventLog{"b.Start", "b.Update", "b.Update"}));
}

TEST_F(LifecycleTest, ChildrenFollowTheirParentsActivity) {
    SceneObject* parent = scene.CreateObject("parent");
    parent->SetActive(false);
    SceneObject* child = scene.CreateObject("child", &parent->transform());
    SceneObject* sleeper = scene.CreateObject("sleeper", &parent->transform());
    sleeper->SetActive(false);
    Add(child, "child");
    Add(sleeper, "sleeper");
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (EventLog{"child.Awake", "child.OnEnable"}))
        << "an object switched off itself stays asleep";
    parent->SetActive(false);
    EXPECT_EQ(Take(), (EventLog{"child.OnDisable"}));
    sleeper->SetActive(true);
    EXPECT_TRUE(Take().empty()) << "still under an inactive parent";
    parent->SetActive(true);
    // The child woke on the first activation and is only enabled again, while the sleeper,
    // switched on in the meantime, wakes here for the first time.
    EXPECT_EQ(Take(), (EventLog{"child.OnEnable", "sleeper.Awake", "sleeper.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButNeitherStartsNorTicks) {
    SceneObject* o = scene.CreateObject("o");
    RecordingBehaviour* b = Add(o, "b", false);
    // Awake depends on the object being active, not on the behaviour being enabled; OnEnable,
    // Start and Update need both.
    EXPECT_EQ(Take(), (EventLog{"b.Awake"}));
    EXPECT_FALSE(b->IsActiveAndEnabled());
    Frame();
    Frame();
    EXPECT_TRUE(Take().empty());
    b->SetEnabled(true);
    EXPECT_EQ(Take(), (EventLog{"b.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (EventLog{"b.Start", "b.Update"}));
}

TEST_F(LifecycleTest, DisablingStopsUpdatesAndSignalsOnce) {
    SceneObject* o = scene.CreateObject("o");
    RecordingBehaviour* b = Add(o, "b");
    Frame();
    Take();
    b->SetEnabled(false);
    b->SetEnabled(false);
    Frame();
    EXPECT_EQ(Take(), (EventLog{"b.OnDisable"}));
    b->SetEnabled(true);
    b->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (EventLog{"b.OnEnable", "b.Update"}));
    b->enabled = false;  // a plain write: no callback, but no tick either
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsNextFrame) {
    SceneObject* o = scene.CreateObject("o");
    RecordingBehaviour* first = Add(o, "first");
    Take();
    first->onUpdate = [this, o](RecordingBehaviour& self) {
        // Clears itself so that just one behaviour is added, not one in each frame.
        self.onUpdate = nullptr;
        Add(o, "late");
    };
    Frame();
    // The late one wakes at once, in the middle of the updates, but gets no Update in this frame
    // because it has not started.
    EXPECT_EQ(Take(), (EventLog{"first.Start", "first.Update", "late.Awake", "late.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (EventLog{"late.Start", "first.Update", "late.Update"}));
}

TEST_F(LifecycleTest, BehaviourAddedDuringStartWaitsAFrameToo) {
    SceneObject* o = scene.CreateObject("o");
    RecordingBehaviour* first = Add(o, "first");
    Take();
    first->onStart = [this, o](RecordingBehaviour&) { Add(o, "late"); };
    Frame();
    // The pass over the starts must not pick up what is added while it runs, and the updates that
    // follow must skip a behaviour that has not started.
    EXPECT_EQ(Take(), (EventLog{"first.Start", "late.Awake", "late.OnEnable", "first.Update"}));
    Frame();
    EXPECT_EQ(Take(), (EventLog{"late.Start", "first.Update", "late.Update"}));
}

TEST_F(LifecycleTest, StartsAndUpdatesRunInTheOrderBehavioursCameAlive) {
    SceneObject* a = scene.CreateObject("a");
    SceneObject* b = scene.CreateObject("b");
    // Added across the objects in mixed order, so that sorting by object or by creation of the
    // objects would give a different log.
    Add(b, "b1");
    Add(a, "a1");
    Add(b, "b2");
    Take();
    Frame();
    EXPECT_EQ(Take(), (EventLog{"b1.Start", "a1.Start", "b2.Start", "b1.Update", "a1.Update",
                                "b2.Update"}));
}

TEST_F(LifecycleTest, BehavioursWithoutUpdateLeaveTheOthersTickingInOrder) {
    SceneObject* o = scene.CreateObject("o");
    RecordingBehaviour* a = Add(o, "a");
    o->AddBehaviour<StartOnly>(log);
    // This class declares no Update itself, so any test for "has an Update" must also find the
    // inherited one.
    o->AddBehaviour(std::make_unique<InheritsUpdate>(log, "heir"));
    RecordingBehaviour* b = Add(o, "b");
    // Added last and disabled, so it has a place behind b but takes no part yet.
    RecordingBehaviour* late = Add(o, "late", false);
    Take();
    Frame();
    EXPECT_EQ(Take(), (EventLog{"a.Start", "starter.Start", "heir.Start", "b.Start", "a.Update",
                                "heir.Update", "b.Update"}));

    // Mid-frame, a turns the later behaviour on and b off.
    bool once = true;
    // std::exchange returns the old value and stores false, so the switch happens in the first
    // call alone.
    a->onUpdate = [&](RecordingBehaviour&) {
        if (!std::exchange(once, false)) return;
        late->SetEnabled(true);
        b->SetEnabled(false);
    };
    Frame();
    // b is disabled before its turn and gets no Update in this frame. The late one is enabled but
    // not started, so its first Update comes a frame later, after its Start.
    EXPECT_EQ(Take(), (EventLog{"a.Update", "late.OnEnable", "b.OnDisable", "heir.Update"}));
    Frame();
    EXPECT_EQ(Take(), (EventLog{"late.Start", "a.Update", "heir.Update", "late.Update"}));
    b->SetEnabled(true);
    // Turning the whole object off and on enables all its behaviours anew. The update order must
    // still be the one in which they were added, with b before late although b was re-enabled
    // later.
    o->SetActive(false);
    o->SetActive(true);
    Take();
    Frame();
    EXPECT_EQ(Take(), (EventLog{"a.Update", "heir.Update", "b.Update", "late.Update"}));
}

TEST_F(LifecycleTest, AwakeThatSwitchesItsObjectOffSkipsOnEnable) {
    SceneObject* o = scene.CreateObject("o");
    // Off while the behaviour is added, so that onAwake can be set before Awake runs.
    o->SetActive(false);
    RecordingBehaviour* b = Add(o, "b");
    b->onAwake = [](RecordingBehaviour& self) { self.sceneObject()->SetActive(false); };
    o->SetActive(true);
    // The state has to be checked again between Awake and OnEnable, since the callback has undone
    // the activation that is still in progress.
    EXPECT_EQ(Take(), (EventLog{"b.Awake"}));
    EXPECT_FALSE(o->ActiveSelf());
    b->onAwake = nullptr;
    o->SetActive(true);
    EXPECT_EQ(Take(), (EventLog{"b.OnEnable"})) << "Awake is not repeated";
}

TEST_F(LifecycleTest, DeactivatingASiblingFromACallbackIsHonoured) {
    SceneObject* o = scene.CreateObject("o");
    SceneObject* other = scene.CreateObject("other");
    // Added before b, so it updates first. Its Update therefore still appears in the frame where b
    // switches its object off, and stops from the next frame.
    Add(other, "other");
    RecordingBehaviour* b = Add(o, "b");
    Take();
    b->onUpdate = [other](RecordingBehaviour&) { other->SetActive(false); };
    Frame();
    EXPECT_EQ(Take(),
              (EventLog{"other.Start", "b.Start", "other.Update", "b.Update", "other.OnDisable"}));
    Frame();
    EXPECT_EQ(Take(), (EventLog{"b.Update"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    SceneObject* off = scene.CreateObject("off");
    off->SetActive(false);
    SceneObject* o = scene.CreateObject("o");
    Add(o, "b");
    Take();
    // Moving under an inactive parent has the same effect as a deactivation, though the object's
    // own flag is untouched.
    o->transform().SetParent(&off->transform());
    EXPECT_EQ(Take(), (EventLog{"b.OnDisable"}));
    EXPECT_FALSE(o->ActiveInHierarchy());
    // A null parent makes it a root again, which enables the behaviour without a second Awake.
    o->transform().SetParent(nullptr);
    EXPECT_EQ(Take(), (EventLog{"b.OnEnable"}));
}

TEST_F(LifecycleTest, TemplateStoreNeverWakesStartsOrUpdates) {
    Scene store{"templates"};
    store.isTemplateStore = true;
    SceneObject* o = store.CreateObject("fisherman");
    auto owned = std::make_unique<RecordingBehaviour>(log, "b");
    auto* b = static_cast<RecordingBehaviour*>(o->AddBehaviour(std::move(owned)));
    // Goes through both switches, object and behaviour, and then all three passes; on an ordinary
    // scene each switch would produce callbacks.
    o->SetActive(false);
    o->SetActive(true);
    b->SetEnabled(false);
    b->SetEnabled(true);
    store.RunStarts();
    store.RunUpdates();
    store.RunRoutines();
    EXPECT_TRUE(log.empty());
    // False even though the object and the behaviour are both switched on: the store itself rules
    // it out.
    EXPECT_FALSE(b->IsActiveAndEnabled());
    bool ran = false;
    // Not even the part of the routine before its first suspension may run. The flag is passed as
    // a parameter so that the reference is held in the coroutine frame.
    b->StartRoutine([](bool& ran) -> Routine {
        ran = true;
        co_return;
    }(ran));
    EXPECT_FALSE(ran);
}

class Marker : public Behaviour {};
class DerivedMarker : public Marker {};

TEST_F(LifecycleTest, ComponentLookups) {
    SceneObject* root = scene.CreateObject("root");
    SceneObject* mid = scene.CreateObject("mid", &root->transform());
    SceneObject* leaf = scene.CreateObject("leaf", &mid->transform());
    Marker* onMid = mid->AddBehaviour<Marker>();
    DerivedMarker* onLeaf = leaf->AddBehaviour<DerivedMarker>();

    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(leaf->GetComponent<Marker>(), onLeaf) << "derived types match";
    // The nearer match wins: mid is reached before leaf on the way down.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), onMid);
    EXPECT_EQ(root->GetComponentInChildren<DerivedMarker>(), onLeaf);
    // The search upwards begins at the object itself, so the leaf finds its own behaviour.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), onLeaf);
    EXPECT_EQ(leaf->GetComponentInParent<DerivedMarker>(), onLeaf);
    EXPECT_EQ(mid->GetComponentInParent<DerivedMarker>(), nullptr);
    std::vector<Marker*> all;
    root->GetComponentsInChildren(all);
    EXPECT_EQ(all, (std::vector<Marker*>{onMid, onLeaf}));

    // Switching mid off also makes the leaf under it inactive, so the search skips both unless
    // asked to include inactive objects.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), onMid);
    // Emptied so that the two entries counted below come from the second search alone.
    all.clear();
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(onLeaf->transform(), &leaf->transform());
    // Adding a null behaviour is refused and gives null back.
    EXPECT_EQ(scene.CreateObject("empty")->AddBehaviour(nullptr), nullptr);
}

TEST_F(LifecycleTest, SceneRootsAndPaths) {
    SceneObject* level = scene.CreateObject("Level");
    SceneObject* stage = scene.CreateObject("Stage", &level->transform());
    SceneObject* spot = scene.CreateObject("Spot", &stage->transform());
    SceneObject* hud = scene.CreateObject("HUD");
    SceneObject* twin = scene.CreateObject("Level");  // same name, different content
    SceneObject* only = scene.CreateObject("Only", &twin->transform());
    // Roots come in creation order, and two roots may share a name.
    EXPECT_EQ(scene.Roots(), (std::vector<SceneObject*>{level, hud, twin}));
    EXPECT_EQ(scene.Find("HUD"), hud);
    EXPECT_EQ(scene.Find("/HUD"), hud);
    EXPECT_EQ(scene.Find("Level"), level);
    EXPECT_EQ(scene.Find("Level/Stage/Spot"), spot);
    EXPECT_EQ(scene.Find("Level/Only"), only) << "the first root along which the path exists";
    EXPECT_EQ(scene.Find("Stage"), nullptr) << "the first step names a root";
    EXPECT_EQ(scene.Find(""), nullptr);
    // The trailing slash leaves an empty last step, which matches no object.
    EXPECT_EQ(scene.Find("Level/"), nullptr);
    EXPECT_EQ(scene.Find("Level/Nope"), nullptr);
    EXPECT_EQ(spot->scene(), &scene);
    EXPECT_EQ(scene.Objects().size(), 6u);
}

// Destruction order: a behaviour's destructor may still look at its object, another
// object, or the scene; routine frames are released before any behaviour goes.
class Watcher : public Behaviour {
public:
    // The counter lies outside the scene, because the behaviour is gone when the test reads it.
    Watcher(SceneObject* other, int& destroyed) : other(other), destroyed(&destroyed) {}
    ~Watcher() override {
        // The test does not read this name afterwards; the access itself is the check, as it would
        // touch freed memory if the other object had already gone.
        if (other) seenName = other->name;  // the other object must still exist
        ++*destroyed;
    }
    SceneObject* other;
    int* destroyed;
    std::string seenName;
};

// Lives as a local in a coroutine frame, so its destructor marks the moment when that frame is
// released.
struct TouchesOnRelease {
    Watcher* watcher;
    bool* released;
    ~TouchesOnRelease() {
        watcher->seenName = "touched";  // the behaviour must still exist
        *released = true;
    }
};

Routine HoldForever(Watcher* watcher, bool& released) {
    // The loop below has no exit, so the guard can only be destroyed together with the suspended
    // frame.
    TouchesOnRelease guard{watcher, &released};
    for (;;) co_await NextFrame{};
}

TEST(SceneTeardown, RoutinesGoFirstThenBehavioursThenObjectsWithoutCallbacks) {
    // The counter, the flag and the log are declared outside the inner block, since they are
    // written or read while or after the scene is destroyed.
    int destroyed = 0;
    bool released = false;
    EventLog log;
    {
        Scene scene{"doomed"};
        SceneObject* a = scene.CreateObject("a");
        SceneObject* b = scene.CreateObject("b");
        Watcher* watcher = a->AddBehaviour<Watcher>(b, destroyed);
        // The two watchers look at each other's object. If the objects went one by one together
        // with their behaviours, whichever came second would read a destroyed object.
        b->AddBehaviour<Watcher>(a, destroyed);
        b->AddBehaviour(std::make_unique<RecordingBehaviour>(log, "r"));
        // RunRoutines is not called here, so the guard exists only because the routine has already
        // run up to its first co_await.
        watcher->StartRoutine(HoldForever(watcher, released));
        scene.RunStarts();
        // Drops the wake-up and start entries, so anything left in the log must come from the
        // teardown.
        log.clear();
    }
    EXPECT_TRUE(released);
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(log.empty()) << "no OnDisable while the scene goes";
}

}  // namespace
