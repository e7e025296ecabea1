// Instantiate: copies an object tree (usually a stored template) into a scene. Every
// object, transform placement and behaviour is copied (behaviours through the type
// registry's copy), then every reference inside the copy that pointed into the original
// tree is moved to the matching part of the copy: objects, transforms, behaviours and
// owned sub-objects such as the components of an EntityComponent, wherever the pointer
// sits (a field, a vector, a nested record). References to anything outside the original
// tree stay. Awake then runs on the copies that are active in their hierarchy.
//
// The copy's root keeps the original's local placement under the new parent and its
// own active flag, so an active template comes out active from the inactive store.
#pragma once

#include <type_traits>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

class Scene;

// Into the parent's scene, or without a parent into the scene being built (see
// InstantiateTarget) or else the running engine's scene. nullptr (and a message) when
// there is no scene to put it in.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
// Into `scene`, under `parent` when it belongs to that scene.
SceneObject* Instantiate(const SceneObject& original, Scene& scene, Transform* parent = nullptr);

// Copies the tree of the object the behaviour sits on (a template's root) and returns
// the copy of that behaviour.
template <class T>
requires std::is_base_of_v<Behaviour, T> T* Instantiate(const T& behaviourOnTemplateRoot,
                                                        Transform* parent = nullptr);

namespace instantiate_detail {
// Copies the tree of the behaviour's object and returns the behaviour's own copy.
Behaviour* InstantiateBehaviour(const Behaviour& behaviour, Transform* parent);
}  // namespace instantiate_detail

template <class T>
requires std::is_base_of_v<Behaviour, T> T* Instantiate(const T& behaviourOnTemplateRoot,
                                                        Transform* parent) {
    return dynamic_cast<T*>(
        instantiate_detail::InstantiateBehaviour(behaviourOnTemplateRoot, parent));
}
