/*
 * Builds data assets and object trees from a parsed document, reporting each problem and carrying
 * on with what is left. A data asset goes through CreateDataAsset and then FillDataAsset. A tree
 * goes through BuildTemplate or BuildSceneObjects, then FillFields, and for a scene file
 * ActivateRoots last. Building queues behaviours in `pending`, filling drains that queue, and
 * fixes deferred meanwhile run once the fields are in. The queue points into the source document,
 * which must stay alive and unchanged between building and filling.
 */
#include "platform/content/ContentLoader.h"

#include <algorithm>
#include <array>

#include "platform/content/AssetDatabase.h"
#include "platform/content/JsonPointer.h"
#include "platform/reflection/FieldLoader.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {

// BuildObject reports any other key of an object as unknown, so a member newly read there has to
// be listed here as well.
constexpr std::array<std::string_view, 8> kTreeMembers = {
    "name", "active", "layer", "position", "rotation", "scale", "behaviours", "children"};

// Takes what follows the last slash: "props/crate" gives "crate", and a path without a slash is
// returned whole.
std::string FileStem(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ContentLoader::ContentLoader(const ContentSource& source, ContentReport& report)
    : source(source), report(report) {}

ContentLoader::~ContentLoader() = default;

// Callers pass a pointer into the merged document; Locate turns it into the file and pointer to
// report, which can be those of a base.
void ContentLoader::Problem(std::string_view pointer, std::string message) {
    ContentSource::Location at = source.Locate(pointer);
    report.Add(std::move(at.file), std::move(at.pointer), std::move(message));
}

// The fix is kept until RunFixes, so anything it captures by reference must live until then.
void ContentLoader::Defer(std::function<void()> fix) {
    fixes.push_back(std::move(fix));
}

void ContentLoader::RunFixes() {
    // A fix may defer another one, which can move the vector's storage. Hence the index, the size
    // read anew each round, and the move of the fix out of the vector before it is called.
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        auto fix = std::move(fixes[i]);
        fix();
    }
    fixes.clear();
}

// The checks build on one another, so the first failure ends the attempt. The object returned has
// none of the file's fields yet.
std::unique_ptr<DataAsset> ContentLoader::CreateDataAsset() {
    const Json& doc = source.document;
    auto it = doc.find("type");
    if (it == doc.end()) {
        Problem("", "missing \"type\"");
        return nullptr;
    }
    if (!it->is_string()) {
        Problem("/type", "expected a string");
        return nullptr;
    }
    const std::string name = it->get<std::string>();
    const RegisteredType* type = TypeRegistry::Find(name);
    if (!type) {
        Problem("/type", "unknown type \"" + name + "\"");
        return nullptr;
    }
    if (!type->IsDataAsset()) {
        Problem("/type", "type \"" + name + "\" is not a data asset");
        return nullptr;
    }
    return type->Create<DataAsset>();
}

void ContentLoader::FillDataAsset(DataAsset& asset) {
    const RegisteredType* type = TypeRegistry::Of(asset);
    if (!type) return;
    FieldLoader fields(*this, source.document, "");
    // The DataAsset part need not lie at the start of the object when a class has several bases.
    // This cast yields the address of the complete object.
    type->Load(dynamic_cast<void*>(&asset), fields);
    // "type" was used up by CreateDataAsset and is no field of the asset.
    fields.CheckUnknown({"type"});
    // Fixes run before AfterLoad so that the asset finds its references resolved there.
    RunFixes();
    asset.AfterLoad(*this);
}

SceneObject* ContentLoader::BuildTemplate(Scene& store) {
    sceneFile = false;
    wakeOnActivate = false;
    SceneObject* root = BuildObject(source.document, "", store, nullptr, true);
    // BuildObject records roots for scene files only, and FindLocal needs this one when references
    // are resolved.
    if (root) roots = {root};
    return root;
}

std::vector<SceneObject*> ContentLoader::BuildSceneObjects(Scene& scene) {
    sceneFile = true;
    // In a template store, roots take their authored state at once; `rootActive` then stays empty
    // and ActivateRoots does nothing.
    wakeOnActivate = !scene.isTemplateStore;
    const Json& doc = source.document;
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects")
            Problem(JsonPointer::Member("", it.key()), "unknown field \"" + it.key() + "\"");
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) {
        Problem("/objects", "expected an array");
        return {};
    }
    // An element that is not an object is reported and adds no root, so the result can be shorter
    // than the array.
    for (std::size_t i = 0; i < objects->size(); ++i)
        BuildObject((*objects)[i], JsonPointer::Index("/objects", i), scene, nullptr, true);
    return roots;
}

// Makes the object, places it, adds its behaviours and then descends into its children with its
// own transform as their parent. Returns nullptr only when the node is not an object; a fault in a
// member costs that member alone.
SceneObject* ContentLoader::BuildObject(const Json& node, const std::string& pointer, Scene& scene,
                                        Transform* parent, bool root) {
    // ContentRoot refuses documents nested deeper than its limit, so this recursion is
    // bounded by the text itself.
    if (!node.is_object()) {
        Problem(pointer, "expected an object");
        return nullptr;
    }
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        bool known = std::find(kTreeMembers.begin(), kTreeMembers.end(), key) != kTreeMembers.end();
        // A base that could not be merged was reported already.
        if (key == "base" && root && !sceneFile) known = true;
        if (!known) Problem(JsonPointer::Member(pointer, key), "unknown field \"" + key + "\"");
    }

    // The root of a template falls back to the file's name, any other object to an empty one. A
    // "name" of the wrong type is reported and leaves the fallback in place.
    std::string name = root && !sceneFile ? FileStem(source.path) : std::string();
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string())
            name = it->get<std::string>();
        else
            Problem(JsonPointer::Member(pointer, "name"), "expected a string");
    }
    SceneObject* object = scene.CreateObject(name, parent);

    bool active = true;
    if (auto it = node.find("active"); it != node.end())
        FieldLoader::Read(*this, *it, JsonPointer::Member(pointer, "active"), active);
    if (root && sceneFile && wakeOnActivate) {
        // Nothing may wake before every field of the file is filled.
        object->SetActive(false);
        // `roots` gains its entry just below, with no return in between, so the same index in both
        // vectors means the same object.
        rootActive.push_back(active);
    } else {
        // Children take their authored state at once even in a scene file; only the root is held
        // back.
        object->SetActive(active);
    }
    if (root && sceneFile) roots.push_back(object);

    ReadPlacement(node, pointer, *object);

    if (auto it = node.find("behaviours"); it != node.end()) {
        const std::string at = JsonPointer::Member(pointer, "behaviours");
        if (it->is_array())
            BuildBehaviours(*it, at, *object);
        else
            Problem(at, "expected an array");
    }
    // Children come after the object's own behaviours, so `pending` lists a parent's behaviours
    // before those of its descendants.
    if (auto it = node.find("children"); it != node.end()) {
        const std::string at = JsonPointer::Member(pointer, "children");
        if (it->is_array()) {
            for (std::size_t i = 0; i < it->size(); ++i)
                BuildObject((*it)[i], JsonPointer::Index(at, i), scene, &object->transform(),
                            false);
        } else {
            Problem(at, "expected an array");
        }
    }
    return object;
}

void ContentLoader::ReadPlacement(const Json& node, const std::string& pointer,
                                  SceneObject& object) {
    if (auto it = node.find("layer"); it != node.end()) {
        const std::string at = JsonPointer::Member(pointer, "layer");
        if (it->is_string()) {
            // A negative result means that no layer has this name.
            int layer = Layers::NameToLayer(it->get<std::string>());
            if (layer >= 0)
                object.layer = layer;
            else
                Problem(at, "unknown layer \"" + it->get<std::string>() + "\"");
        } else if (it->is_number_integer()) {
            // The range is tested on 64 bits, before narrowing: 4294967296 would become 0 in a
            // 32-bit int and pass. An unsigned value too large for int64 turns negative here and
            // is refused too.
            auto layer = it->get<std::int64_t>();
            if (layer >= 0 && layer < Layers::Count)
                object.layer = static_cast<int>(layer);
            else
                Problem(at, "integer out of range");
        } else {
            Problem(at, "expected a layer name or number");
        }
    }
    // These values are relative to the parent; a member that is absent leaves the new transform's
    // own value.
    Transform& t = object.transform();
    if (auto it = node.find("position"); it != node.end())
        FieldLoader::Read(*this, *it, JsonPointer::Member(pointer, "position"), t.localPosition);
    if (auto it = node.find("rotation"); it != node.end())
        FieldLoader::Read(*this, *it, JsonPointer::Member(pointer, "rotation"), t.localRotation);
    if (auto it = node.find("scale"); it != node.end())
        FieldLoader::Read(*this, *it, JsonPointer::Member(pointer, "scale"), t.localScale);
}

// A faulty entry is reported and skipped, and the rest of the list is still built.
void ContentLoader::BuildBehaviours(const Json& list, const std::string& pointer,
                                    SceneObject& object) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& node = list[i];
        const std::string at = JsonPointer::Index(pointer, i);
        if (!node.is_object()) {
            Problem(at, "expected an object");
            continue;
        }
        auto typeMember = node.find("type");
        if (typeMember == node.end()) {
            Problem(at, "missing \"type\"");
            continue;
        }
        const std::string typeAt = JsonPointer::Member(at, "type");
        if (!typeMember->is_string()) {
            Problem(typeAt, "expected a string");
            continue;
        }
        const std::string name = typeMember->get<std::string>();
        const RegisteredType* type = TypeRegistry::Find(name);
        if (!type) {
            Problem(typeAt, "unknown type \"" + name + "\"");
            continue;
        }
        if (!type->IsBehaviour()) {
            Problem(typeAt, "type \"" + name + "\" is not a behaviour");
            continue;
        }
        // Two pointers to one object are needed: `made`, as the type created it, for loading the
        // fields later, and the Behaviour pointer, which may differ from it, for ownership.
        void* made = type->create();
        Behaviour* behaviour = type->Cast<Behaviour>(made);
        // Read before the behaviour is added, so that it joins the object with its authored state.
        if (auto enabled = node.find("enabled"); enabled != node.end())
            FieldLoader::Read(*this, *enabled, JsonPointer::Member(at, "enabled"),
                              behaviour->enabled);
        object.AddBehaviour(std::unique_ptr<Behaviour>(behaviour));
        // The entry owns nothing: the scene object holds the behaviour and the source document
        // holds the node. Both must survive until FillFields.
        pending.push_back({made, type, &node, at});
    }
}

void ContentLoader::FillFields() {
    for (const PendingBehaviour& p : pending) {
        FieldLoader fields(*this, *p.node, p.pointer);
        p.type->Load(p.object, fields);
        // BuildBehaviours has already dealt with these two members.
        fields.CheckUnknown({"type", "enabled"});
    }
    // Emptying the queue keeps a later call from loading the same behaviours again. A fix
    // therefore must not hold a reference to an entry.
    pending.clear();
    RunFixes();
}

// Call this after FillFields, since activation may wake behaviours. The second bound matters when
// `rootActive` is empty, as it is for a template.
void ContentLoader::ActivateRoots() {
    for (std::size_t i = 0; i < roots.size() && i < rootActive.size(); ++i)
        if (rootActive[i]) roots[i]->SetActive(true);
}

SceneObject* ContentLoader::FindLocal(std::string_view path) const {
    if (roots.empty()) return nullptr;
    // In a template the path starts below the root, whose name is left out; an empty path means
    // the root itself.
    if (!sceneFile) {
        if (path.empty()) return roots.front();
        Transform* t = roots.front()->transform().Find(path);
        return t ? t->sceneObject() : nullptr;
    }
    // "Crate/Lid" splits into the root name "Crate" and the path "Lid" to look up beneath it;
    // "Crate" alone leaves no rest and names the root.
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Roots may share a name. When one lacks the rest of the path the search goes on to the next,
    // and with no rest the first in file order wins.
    for (SceneObject* root : roots) {
        if (root->name != first) continue;
        if (rest.empty()) return root;
        if (Transform* t = root->transform().Find(rest)) return t->sceneObject();
    }
    return nullptr;
}

SceneObject* ContentLoader::FindTemplate(std::string_view path, std::string& error) {
    return AssetDatabase::FindTemplate(path, error);
}

DataAsset* ContentLoader::FindAsset(std::string_view path, std::string& error) {
    return AssetDatabase::FindAsset(path, error);
}
