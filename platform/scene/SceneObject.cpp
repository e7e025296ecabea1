// SceneObject: activity and the lifecycle of the behaviours attached to it. Every
// callback is driven by Refresh, which compares a behaviour's flags with the state the
// object is in now; calling it again changes nothing, so callbacks may freely activate,
// deactivate, reparent or add behaviours while a change is being delivered.
#include "platform/scene/SceneObject.h"

#include <iostream>

#include "platform/scene/Scene.h"

SceneObject::SceneObject(Scene& scene, std::string name)
    : name(std::move(name)), owningScene(&scene), ownTransform(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* at = &ownTransform; at; at = at->parent())
        if (!at->sceneObject()->activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    // Under an inactive parent only the flag changes; nothing below wakes or sleeps.
    Transform* parent = ownTransform.parent();
    if (!parent || parent->sceneObject()->ActiveInHierarchy()) RefreshTree();
}

Behaviour* SceneObject::AddBehaviour(std::unique_ptr<Behaviour> behaviour) {
    if (!behaviour) return nullptr;
    Behaviour* added = behaviour.get();
    added->owner = this;
    added->indexInObject = static_cast<std::uint32_t>(behaviours.size());
    behaviours.push_back(std::move(behaviour));
    owningScene->TrackAdded(*added);
    Refresh(*added);
    return added;
}

bool SceneObject::KeepAcrossLoads() {
    if (owningScene->isTemplateStore) {
        std::cerr << "KeepAcrossLoads: \"" << name << "\" is a template; only a scene's own "
                  << "objects can be kept\n";
        return false;
    }
    if (ownTransform.parent()) {
        std::cerr << "KeepAcrossLoads: \"" << name << "\" is not a root; only a root object "
                  << "and what is under it can be kept\n";
        return false;
    }
    keptAcrossLoads = true;
    return true;
}

bool SceneObject::Wakes() const {
    return !owningScene->isTemplateStore && !owningScene->destroying;
}

void SceneObject::Refresh(Behaviour& b) {
    if (!Wakes()) return;
    bool active = ActiveInHierarchy();
    if (active && !b.awoken) {
        b.awoken = true;
        b.Awake();
        active = ActiveInHierarchy();
    }
    bool wanted = active && b.enabled;
    if (wanted && !b.live) {
        b.live = true;
        if (!b.started) owningScene->pendingStart.push_back(&b);
        b.OnEnable();
    } else if (!wanted && b.live) {
        b.live = false;
        b.OnDisable();
    }
    if (!ActiveInHierarchy()) owningScene->StopRoutines(b);
    // What the facilities' tracked lists go by, as things stand once the callbacks ran.
    const bool inHierarchy = ActiveInHierarchy();
    if (inHierarchy != b.inHierarchy) {
        b.inHierarchy = inHierarchy;
        owningScene->TrackActivity(b);
    }
}

void SceneObject::RefreshTree() {
    // Indexes, not iterators: a callback may add behaviours or children on the way.
    for (std::size_t i = 0; i < behaviours.size(); ++i) Refresh(*behaviours[i]);
    const auto& children = ownTransform.children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        SceneObject* child = children[i]->sceneObject();
        if (child->activeSelf) child->RefreshTree();
    }
}
