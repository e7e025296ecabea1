// Behaviour: a script attached to a scene object. Awake when it first becomes active,
// Start before its first Update, Update once per frame while enabled and active.
// Routines it starts are run by the engine once per frame after all Updates.
// Write `enabled` through SetEnabled to get OnEnable/OnDisable; a plain write only
// decides whether the behaviour starts and ticks.
//
// Update is private here: only the scene calls it, and an override cannot call this one.
// So when this empty one runs, the behaviour's type has no Update of its own, and the
// scene stops visiting it every frame.
#pragma once

#include <cstdint>

#include "platform/time/Routine.h"

class SceneObject;
class Transform;

class Behaviour {
public:
    Behaviour() = default;
    // A copy (Instantiate) keeps the authored state, not the lifecycle of the original.
    Behaviour(const Behaviour& other) : enabled(other.enabled) {}
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour() = default;

    bool enabled = true;

    SceneObject* sceneObject() const { return owner; }
    Transform* transform() const;
    // Enabled, attached to an object active in its hierarchy, and not in a template store.
    bool IsActiveAndEnabled() const;
    void SetEnabled(bool value);

    // Runs the first step at once, then one step per frame in the engine's routine phase.
    // Routines stop when the behaviour's scene object is deactivated. A behaviour that is
    // not attached, or whose object is inactive in its hierarchy, cannot start one (the
    // routine is dropped unrun). An exception from the first step reaches the caller.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class BehaviourTypes;
    virtual void Update() { updates = false; }

    SceneObject* owner = nullptr;
    std::uint32_t indexInObject = 0;  // with the object's index, the scene's visiting order
    mutable int typeId = -1;          // BehaviourTypes' id of the concrete type, once asked
    bool awoken = false;
    bool started = false;
    bool live = false;         // between OnEnable and OnDisable
    bool inHierarchy = false;  // on an awake object active in its hierarchy, as last seen
    bool updates = true;       // false once the empty Update above has run
};
