// SceneObject: a named node of a scene with an active flag, a layer, its transform and
// the behaviours attached to it. The scene owns every object; the hierarchy itself is
// made of non-owning transform links.
//
// Lifecycle callbacks follow the effective state, not the calls that changed it: any
// change of activity (SetActive, SetParent under an inactive parent, SetEnabled) re-checks
// the behaviours concerned, so a callback that changes the hierarchy again is safe.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/BehaviourTypes.h"
#include "platform/scene/Transform.h"

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    std::string name;
    int layer = 0;  // 0..31, see Layers

    Transform& transform() { return ownTransform; }
    const Transform& transform() const { return ownTransform; }
    Scene* scene() const { return owningScene; }
    // Where the object stands in its scene's Objects().
    std::size_t IndexInScene() const { return indexInScene; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    // Activating runs Awake (once) and OnEnable of the behaviours that become active;
    // deactivating runs OnDisable and stops their routines.
    void SetActive(bool active);

    // Marks this root object to be moved, with everything under it, into the next scene the
    // engine loads: its behaviours keep their state, their routines and their place in the
    // update order, and no callback runs on the way. The mark stays, so it survives every
    // later load too. Refused (false, and a message) for an object under a parent or in a
    // template store. One that is put under a parent after the mark shares its new root's fate.
    bool KeepAcrossLoads();
    bool IsKeptAcrossLoads() const { return keptAcrossLoads; }

    // Takes ownership and, when the object is active in its hierarchy, wakes it.
    Behaviour* AddBehaviour(std::unique_ptr<Behaviour> behaviour);
    template <class T, class... Args>
    T* AddBehaviour(Args&&... args) {
        return static_cast<T*>(AddBehaviour(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours; }

    // The first behaviour of type T (or derived from it), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& b : behaviours)
            if (auto* t = BehaviourTypes::Cast<T>(b.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // Every behaviour of type T on this object and below it, depth first, appended to out.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // The first behaviour of type T on this object or one of its parents, or nullptr.
    template <class T>
    T* GetComponentInParent() const;

private:
    friend class Scene;
    friend class Transform;
    friend class Behaviour;
    // Brings one behaviour's callbacks in line with the current state (Awake once,
    // OnEnable/OnDisable, routines stopped when inactive).
    void Refresh(Behaviour& behaviour);
    // Refresh for this object and every descendant whose own flag is set.
    void RefreshTree();
    bool Wakes() const;

    Scene* owningScene;
    Transform ownTransform;
    std::uint32_t indexInScene = 0;  // in the scene's Objects()
    bool activeSelf = true;
    bool keptAcrossLoads = false;
    std::vector<std::unique_ptr<Behaviour>> behaviours;
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : ownTransform.children())
        if (auto* t = child->sceneObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& b : behaviours)
        if (auto* t = BehaviourTypes::Cast<T>(b.get())) out.push_back(t);
    for (auto* child : ownTransform.children())
        child->sceneObject()->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* at = &ownTransform; at; at = at->parent())
        if (auto* t = at->sceneObject()->GetComponent<T>()) return t;
    return nullptr;
}
