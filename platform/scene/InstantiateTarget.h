// InstantiateTarget: while one lives, Instantiate without a parent puts its copies into
// the given scene. A scene being built wakes its behaviours before the engine runs it, and
// what they instantiate in Awake belongs to that new scene, not to the one going away.
#pragma once

class Scene;

class InstantiateTarget {
public:
    explicit InstantiateTarget(Scene& scene);
    InstantiateTarget(const InstantiateTarget&) = delete;
    InstantiateTarget& operator=(const InstantiateTarget&) = delete;
    ~InstantiateTarget();

    // The innermost target alive, or nullptr.
    static Scene* Current();

private:
    Scene* previous;
};
