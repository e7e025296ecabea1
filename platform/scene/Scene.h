// Scene: owns every scene object of one loaded scene (or of the template store) and
// runs the per-frame phases over its behaviours. Nothing in a scene is destroyed while
// it lives; the whole scene goes at once: its routines first, then every behaviour, then
// the objects, with no callbacks on the way (a behaviour cleans up in its destructor).
//
// The phases walk lists that are kept between frames, so a frame in steady state does
// not allocate. Starting a routine may (its frame); advancing one does not.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

    Engine* owningEngine;
    bool destroying = false;
    bool runningRoutines = false;
    bool frameOpen = false;
    ExecutingStep* executing = nullptr;
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<Behaviour*> pendingStart;
    std::vector<Behaviour*> started;  // in the order they started; the update order
    std::vector<RunningRoutine> routines;
};
