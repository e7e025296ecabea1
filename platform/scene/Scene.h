// Scene: owns every scene object of one loaded scene (or of the template store) and
// runs the per-frame phases over its behaviours. Nothing in a scene is destroyed while
// it lives; the whole scene goes at once: its routines first, then every behaviour, then
// the objects, with no callbacks on the way (a behaviour cleans up in its destructor).
//
// The phases walk lists that are kept between frames, so a frame in steady state does
// not allocate. Starting a routine may (its frame); advancing one does not.
//
// The engine's facilities visit their behaviours through tracked lists (every animator
// on an active object, every collider, ...) instead of searching the objects each frame.
// A list is built the first time it is asked for and kept current from then on.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/BehaviourTypes.h"
#include "platform/time/Routine.h"

class Behaviour;
class Engine;
class SceneObject;
class Transform;

class Scene {
public:
    explicit Scene(std::string name, Engine* engine = nullptr);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    std::string name;
    Engine* engine() const { return owningEngine; }

    // A new active object at the parent's origin (or a root at the world origin). A parent
    // from another scene is ignored: hierarchies never cross scenes.
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects; }
    std::vector<SceneObject*> Roots() const;
    // Root object by name, or a path "Root/Child/Grandchild" (a leading '/' is allowed);
    // nullptr when missing.
    SceneObject* Find(std::string_view path) const;

    // Whether a root of this scene is marked to be kept across loads (SceneObject).
    bool HasKeptObjects() const;
    // Moves every root of `from` marked to be kept, with its whole subtree, to the end of
    // `to`: objects, behaviours, their routines, their pending Start or their place in the
    // update order, and the tracked lists of both scenes. Pointers to the objects and
    // behaviours stay valid; no callback runs. Not while either scene runs a phase.
    static void MoveKeptObjects(Scene& from, Scene& to);

    // A template store never wakes, starts or updates its objects.
    bool isTemplateStore = false;

    // The per-frame phases, in the order the engine calls them. BeginFrame opens a frame
    // (RunStarts does too, for callers without one): a routine started from then until the
    // routine phase waits for the next frame's phase, so every NextFrame lasts a frame.
    void BeginFrame() { frameOpen = true; }
    // Start for behaviours that became active and enabled before this phase began (those
    // made during it wait for the next frame); Start always comes before the first Update.
    void RunStarts();
    // Update for every started behaviour that is active and enabled.
    void RunUpdates();
    // One step of every routine that was running when the phase began, except those
    // started earlier in this frame. A routine that throws is removed and the exception
    // goes to the caller; the routines after it move on next frame. Closes the frame.
    void RunRoutines();

    void StartRoutine(Behaviour& owner, Routine routine);
    // Safe from inside a routine of that owner: it stops once its current step ends.
    void StopRoutines(const Behaviour& owner);
    // Routines waiting for their next step (between phases: the one running a step right
    // now is not counted).
    int RunningRoutineCount() const;

    enum class Tracking { ActiveObjects, AllObjects };
    // Every behaviour that is a T, in the order a walk over Objects() and their behaviours
    // meets them: with ActiveObjects only those on objects active in their hierarchy (a
    // template store has none; a scene being destroyed has none at all). Whether one is
    // enabled is left to the caller. A list changes when objects are created, given
    // behaviours, activated, deactivated or re-parented, so walk one only while calling no
    // code that might do that.
    template <class T>
    const std::vector<Behaviour*>& Tracked(Tracking tracking) const {
        return TrackedList(SlotFor<T>(tracking));
    }
    // Grows whenever that list changes, so a facility can keep what it derives from it.
    template <class T>
    std::uint64_t TrackedVersion(Tracking tracking) const {
        return VersionOf(SlotFor<T>(tracking));
    }
    // Grows whenever an object of the scene changes parent.
    std::uint64_t HierarchyVersion() const { return hierarchyVersion; }

    // What a facility keeps about this scene between frames (a default-constructed T,
    // made on first use, gone with the scene).
    template <class T>
    T& FacilityState() const {
        static const int slot = NextStateSlot();
        const auto s = static_cast<std::size_t>(slot);
        if (s >= states.size()) states.resize(s + 1);
        if (!states[s]) states[s] = std::make_shared<T>();
        return *static_cast<T*>(states[s].get());
    }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Engine;
    struct RunningRoutine {
        Behaviour* owner;
        Routine routine;
        bool startedThisFrame;
    };
    // The routine steps on the call stack right now, innermost first, so a routine can be
    // stopped while it runs without destroying the frame under its own feet.
    struct ExecutingStep {
        const Behaviour* owner;
        ExecutingStep* outer;
        bool stopped = false;
    };
    bool Advance(const Behaviour& owner, Routine& routine);
    void DropStoppedRoutines();

    using Tester = bool (*)(Behaviour&);
    struct TrackedSlot {
        Tester is;
        bool activeOnly;
    };
    template <class T>
    static bool IsA(Behaviour& b) {
        return BehaviourTypes::Cast<T>(&b) != nullptr;
    }
    template <class T>
    static int SlotFor(Tracking tracking) {
        return tracking == Tracking::ActiveObjects ? SlotOf<T, true>() : SlotOf<T, false>();
    }
    template <class T, bool ActiveOnly>
    static int SlotOf() {
        static const int slot = AddSlot({&IsA<T>, ActiveOnly});
        return slot;
    }
    static int AddSlot(TrackedSlot slot);
    static int NextStateSlot();
    static std::vector<TrackedSlot>& Slots();
    const std::vector<Behaviour*>& TrackedList(int slot) const;
    std::uint64_t VersionOf(int slot) const;
    // Called by SceneObject when a behaviour is added, and when whether it is on an active
    // object changes.
    void TrackAdded(Behaviour& b);
    void TrackActivity(Behaviour& b);
    static std::uint64_t OrderOf(const Behaviour& b);
    void Insert(std::size_t slot, Behaviour& b);
    // Out of every tracked list it is in.
    void Untrack(Behaviour& b);
    void Erase(std::size_t slot, Behaviour& b);

    Engine* owningEngine;
    bool destroying = false;
    bool runningRoutines = false;
    bool frameOpen = false;
    ExecutingStep* executing = nullptr;
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<Behaviour*> pendingStart;
    // In the order they started, the update order; those found to have no Update of their
    // own leave it.
    std::vector<Behaviour*> started;
    std::vector<RunningRoutine> routines;
    // Indexed by slot; an empty, unbuilt list for slots this scene was never asked about.
    // A deque, so a list handed out stays put when a later slot is added.
    mutable std::deque<std::vector<Behaviour*>> tracked;
    mutable std::vector<std::uint64_t> trackedVersion;
    mutable std::vector<bool> trackedBuilt;
    std::uint64_t hierarchyVersion = 0;
    mutable std::vector<std::shared_ptr<void>> states;  // by FacilityState's slot
};
