/*
 * Copies an object tree in passes: list the tree, create one object per original, clone the
 * behaviours, and only then re-point references, since a reference may lead to a part copied
 * later. The maps filled on the way are the state that the re-pointing and CopyOf read, so each
 * call uses a fresh TreeCopy. The root is held inactive until the last step, when it takes the
 * original's own flag. Where the caller names no scene, DefaultScene picks one before anything is
 * created.
 */
#include "platform/scene/Instantiate.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "platform/reflection/FieldRepointer.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/InstantiateTarget.h"
#include "platform/scene/OwnedObjects.h"
#include "platform/scene/Scene.h"

namespace {

// Lists a parent before its children, so Run already has the copied parent in its map when it
// reaches a child.
void Gather(const SceneObject& object, std::vector<const SceneObject*>& out) {
    out.push_back(&object);
    for (const Transform* child : object.transform().children()) Gather(*child->sceneObject(), out);
}

// The engine's scene may be null as well: while LoadSceneNow calls the factory the old scene is
// gone, and only an InstantiateTarget can name the new one.
Scene* DefaultScene(Transform* parent) {
    if (parent && parent->sceneObject()) return parent->sceneObject()->scene();
    if (Scene* building = InstantiateTarget::Current()) return building;
    if (Engine* engine = Engine::Current()) return engine->scene();
    return nullptr;
}

// One copy: the original → copy maps it builds are what the re-pointing reads.
class TreeCopy {
public:
    SceneObject* Run(const SceneObject& original, Scene& scene, Transform* parent);
    Behaviour* CopyOf(const Behaviour& behaviour) const;

private:
    void CopyBehaviours(const SceneObject& original, SceneObject& copy);

    // Keys are parts of the original, values parts of the copy. Polymorphic entries cover
    // behaviours and the sub-objects they own, keyed by the address of the most derived object.
    FieldRepointer map;
    std::vector<std::pair<void*, const RegisteredType*>> copied;
};

SceneObject* TreeCopy::Run(const SceneObject& original, Scene& scene, Transform* parent) {
    // A parent from another scene is dropped without a message, and the copy becomes a root of
    // `scene`.
    if (parent && parent->sceneObject()->scene() != &scene) parent = nullptr;
    std::vector<const SceneObject*> originals;
    // The list is complete before anything is created, so a parent inside the original tree does
    // not make the copy include itself.
    Gather(original, originals);

    SceneObject* root = nullptr;
    for (const SceneObject* from : originals) {
        const bool isRoot = from == &original;
        Transform* under = isRoot ? parent : map.transforms.at(from->transform().parent());
        SceneObject* to = scene.CreateObject(from->name, under);
        // The root stays inactive until every reference is in place; nothing wakes early.
        to->SetActive(isRoot ? false : from->ActiveSelf());
        to->layer = from->layer;
        to->transform().localPosition = from->transform().localPosition;
        to->transform().localRotation = from->transform().localRotation;
        to->transform().localScale = from->transform().localScale;
        map.objects[from] = to;
        map.transforms[&from->transform()] = &to->transform();
        if (isRoot) root = to;
    }
    for (const SceneObject* from : originals) CopyBehaviours(*from, *map.objects.at(from));
    // Runs after all cloning: a behaviour on the first object may point at one on the last, which
    // has no map entry until then.
    for (auto [object, type] : copied) type->Repoint(object, map);
    root->SetActive(original.ActiveSelf());
    return root;
}

void TreeCopy::CopyBehaviours(const SceneObject& original, SceneObject& copy) {
    for (const auto& behaviour : original.Behaviours()) {
        const RegisteredType* type = TypeRegistry::Of(*behaviour);
        if (!type) {
            const Behaviour& unregistered = *behaviour;
            std::cerr << "Instantiate: " << TypeRegistry::NameOf(typeid(unregistered)) << " on \""
                      << original.name << "\" is not registered; the copy goes without it\n";
            continue;
        }
        // The cast to void* gives the most derived address, which can differ from the Behaviour
        // pointer. CopyOf casts the same way, or its look-up would miss.
        void* from = dynamic_cast<void*>(behaviour.get());
        void* made = type->clone(from);
        copy.AddBehaviour(std::unique_ptr<Behaviour>(type->Cast<Behaviour>(made)));
        map.polymorphic[from] = {made, type};
        copied.emplace_back(made, type);

        // Owned sub-objects come out of the copy constructor in the same field order.
        auto before = OwnedObjects::Of(from, *type);
        // Pairs are made by position: original [A, B] and copy [A', B'] map A to A' and B to B'.
        // With unequal lengths only the shared front part is paired, and a pair of differing types
        // is left unmapped.
        auto after = OwnedObjects::Of(made, *type);
        const std::size_t n = std::min(before.size(), after.size());
        for (std::size_t i = 0; i < n; ++i)
            if (before[i].type == after[i].type)
                map.polymorphic[before[i].object] = {after[i].object, after[i].type};
        if (before.size() != after.size())
            std::cerr << "Instantiate: the copy of " << type->name << " on \"" << original.name
                      << "\" does not own what the original owns\n";
    }
}

// Gives nullptr for a behaviour that was not copied, such as one of an unregistered type.
Behaviour* TreeCopy::CopyOf(const Behaviour& behaviour) const {
    auto it = map.polymorphic.find(dynamic_cast<const void*>(&behaviour));
    return it == map.polymorphic.end() ? nullptr
                                       : it->second.type->Cast<Behaviour>(it->second.object);
}

}  // namespace

SceneObject* Instantiate(const SceneObject& original, Scene& scene, Transform* parent) {
    TreeCopy copy;
    return copy.Run(original, scene, parent);
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    Scene* scene = DefaultScene(parent);
    if (!scene) {
        std::cerr << "Instantiate: no scene to put a copy of \"" << original.name << "\" in\n";
        return nullptr;
    }
    return Instantiate(original, *scene, parent);
}

Behaviour* instantiate_detail::InstantiateBehaviour(const Behaviour& behaviour, Transform* parent) {
    const SceneObject* original = behaviour.sceneObject();
    if (!original) return nullptr;
    Scene* scene = DefaultScene(parent);
    if (!scene) {
        std::cerr << "Instantiate: no scene to put a copy of \"" << original->name << "\" in\n";
        return nullptr;
    }
    // Runs TreeCopy directly instead of calling Instantiate, because the maps are still needed
    // after the copy to find the behaviour's counterpart.
    TreeCopy copy;
    copy.Run(*original, *scene, parent);
    return copy.CopyOf(behaviour);
}
