// Scene: owns every scene object of one loaded scene (or of the template store) and
// runs the per-frame phases over its behaviours. Nothing in a scene is destroyed while
// it lives; the whole scene goes at once.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Routine.h"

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

    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects; }
    std::vector<SceneObject*> Roots() const;
    // Root object by name, or a path "Root/Child/Grandchild"; nullptr when missing.
    SceneObject* Find(std::string_view path) const;

    // A template store never wakes, starts or updates its objects.
    bool isTemplateStore = false;

    // The per-frame phases, in the order the engine calls them.
    void RunStarts();
    void RunUpdates();
    void RunRoutines();

    void StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutines(const Behaviour& owner);

private:
    friend class SceneObject;
    friend class Transform;
    struct RunningRoutine {
        Behaviour* owner;
        Routine routine;
    };
    Engine* owningEngine;
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<Behaviour*> pendingStart;
    std::vector<RunningRoutine> routines;
};
