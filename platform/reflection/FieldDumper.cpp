/*
 * Turns objects, assets and whole scene trees into JSON by letting a registered type feed its
 * fields to a FieldDumper, whose output is then merged into the surrounding entry. DumpTree
 * recurses through TreeAt, which calls DumpObject for the behaviours of each object it visits. The
 * top object is handed down unchanged as root, so references that stay inside the tree become
 * paths relative to it. References to scene objects are written as names and paths rather than
 * expanded, so objects that point at each other do not cause endless recursion.
 */
#include "platform/reflection/FieldDumper.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/content/AssetDatabase.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/Layers.h"
#include "platform/scene/OwnedObjects.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

// "A/B" from `root` down to `object`; false when the object is not under root.
bool PathBelow(const SceneObject* root, const SceneObject& object, std::string& path) {
    // This test also protects the loop below, which stops only on reaching root and would
    // otherwise walk past the topmost parent.
    if (!root || !object.transform().IsChildOf(&root->transform())) return false;
    path.clear();
    // Climbs from the object and puts each name in front, leaving out root's own: B under A under
    // root gives "A/B".
    for (const Transform* at = &object.transform(); at != &root->transform(); at = at->parent())
        path = at->sceneObject()->name + (path.empty() ? "" : "/" + path);
    return true;
}

std::string ScenePath(const SceneObject& object) {
    std::string path;
    for (const Transform* at = &object.transform(); at; at = at->parent())
        path = at->sceneObject()->name + (path.empty() ? "" : "/" + path);
    return path;
}

FieldDumper::Json TreeAt(const SceneObject& object, const SceneObject& root);

// The object of the tree whose behaviours own `object`, or nullptr.
const SceneObject* OwnerBelow(const SceneObject& at, const void* object) {
    // Matches by address, depth first, with an object's own behaviours searched before its
    // children; the first owner found wins.
    for (const auto& b : at.Behaviours())
        for (const auto& owned : OwnedObjects::Of(*b))
            if (owned.object == object) return &at;
    for (const Transform* child : at.transform().children())
        if (const SceneObject* found = OwnerBelow(*child->sceneObject(), object)) return found;
    return nullptr;
}

}  // namespace

const RegisteredType* FieldDumper::TypeOf(const std::type_info& type) {
    return TypeRegistry::Find(std::type_index(type));
}

FieldDumper::Json FieldDumper::Number(float value) {
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(value)) return nullptr;
    // The shortest text that reads back as the same float, so 0.1f dumps as 0.1.
    char text[32];
    // Widening the float directly to double would dump 0.1f as 0.10000000149011612. The size
    // passed keeps one byte free for the terminator that strtod needs.
    auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

FieldDumper::Json FieldDumper::Mask(const LayerMask& mask) {
    return mask.value;
}

FieldDumper::Json FieldDumper::ObjectReference(const SceneObject* object) const {
    std::string path;
    // The order matters: a path inside the dumped tree comes first, then a template's path, and
    // the full scene path is the fallback. The object must not be null.
    if (PathBelow(root, *object, path)) return Json{{"ref", path}};
    std::string stored = AssetDatabase::TemplatePathOf(*object);
    if (!stored.empty()) return Json{{"template", stored}};
    return Json{{"object", ScenePath(*object)}};
}

FieldDumper::Json FieldDumper::TransformReference(const Transform& transform) const {
    return ObjectReference(transform.sceneObject());
}

FieldDumper::Json FieldDumper::BehaviourReference(const Behaviour& behaviour) const {
    Json j = behaviour.sceneObject() ? ObjectReference(behaviour.sceneObject())
                                     : Json{{"object", nullptr}};
    // typeid on the reference yields the dynamic type, so a derived behaviour is named as itself.
    j["behaviour"] = TypeRegistry::NameOf(typeid(behaviour));
    return j;
}

FieldDumper::Json FieldDumper::OwnedReference(const void* object,
                                              const std::type_info& type) const {
    Json j = Json::object();
    // Without a root, or with no owner below it, the result holds just the component's type name.
    if (const SceneObject* owner = root ? OwnerBelow(*root, object) : nullptr) {
        j = ObjectReference(owner);
        for (const auto& b : owner->Behaviours()) {
            Behaviour& behaviour = *b;
            // The contains check keeps the first owning behaviour's name if several list the same
            // object.
            for (const auto& owned : OwnedObjects::Of(behaviour))
                if (owned.object == object && !j.contains("behaviour"))
                    j["behaviour"] = TypeRegistry::NameOf(typeid(behaviour));
        }
    }
    j["component"] = TypeRegistry::NameOf(type);
    return j;
}

FieldDumper::Json FieldDumper::DumpObject(const void* object, const RegisteredType& type,
                                          const SceneObject* root) {
    FieldDumper d(root);
    type.Dump(object, d);
    return std::move(d.out);
}

FieldDumper::Json FieldDumper::DumpAsset(const DataAsset& asset) {
    const RegisteredType* type = TypeRegistry::Of(asset);
    Json j = Json{{"type", type ? Json(type->name) : Json(nullptr)}};
    // The cast to void yields the address of the complete object, which can differ from that of
    // its DataAsset base; the type found is the dynamic one and gets a bare pointer. A field named
    // "type" would replace the entry written above.
    if (type) j.update(DumpObject(dynamic_cast<const void*>(&asset), *type));
    return j;
}

FieldDumper::Json FieldDumper::DumpTree(const SceneObject& root) {
    return TreeAt(root, root);
}

namespace {

FieldDumper::Json TreeAt(const SceneObject& object, const SceneObject& root) {
    using Json = FieldDumper::Json;
    Json j = Json::object();
    j["name"] = object.name;
    j["active"] = object.ActiveSelf();
    const std::string& layer = Layers::LayerToName(object.layer);
    // A layer without a name is written as its number.
    j["layer"] = layer.empty() ? Json(object.layer) : Json(layer);
    FieldDumper placement(&root);
    Transform& t = const_cast<Transform&>(object.transform());
    placement("position", t.localPosition);
    placement("rotation", t.localRotation);
    placement("scale", t.localScale);
    // Merges the placement, so position, rotation and scale sit beside name and layer rather than
    // in an object of their own.
    j.update(placement.out);
    Json behaviours = Json::array();
    for (const auto& b : object.Behaviours()) {
        const Behaviour& behaviour = *b;
        const RegisteredType* type = TypeRegistry::Of(behaviour);
        Json entry =
            Json{{"type", type ? Json(type->name) : Json(nullptr)}, {"enabled", behaviour.enabled}};
        // An unregistered behaviour still gets an entry, with a null type and its enabled flag, so
        // the array keeps one entry per behaviour, in order.
        if (type)
            entry.update(
                FieldDumper::DumpObject(dynamic_cast<const void*>(&behaviour), *type, &root));
        behaviours.push_back(std::move(entry));
    }
    j["behaviours"] = std::move(behaviours);
    Json children = Json::array();
    // Passes the original root, not this object, so references in deeper levels are still measured
    // from the top of the dump.
    for (const Transform* child : object.transform().children())
        children.push_back(TreeAt(*child->sceneObject(), root));
    j["children"] = std::move(children);
    return j;
}

}  // namespace
