// Behaviour: a script attached to a scene object. Awake when it first becomes active,
// Start before its first Update, Update once per frame while enabled and active.
// Routines it starts are run by the engine once per frame after all Updates.
#pragma once

#include "platform/Routine.h"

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
    bool IsActiveAndEnabled() const;
    void SetEnabled(bool value);

    // Runs the first step at once, then one step per frame in the engine's routine phase.
    // Routines stop when the behaviour's scene object is deactivated.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* owner = nullptr;
    bool awoken = false;
    bool started = false;
};
