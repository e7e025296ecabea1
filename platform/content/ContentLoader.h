// ContentLoader: turns one content file (already read, with its base merged in) into
// objects. Object trees are built in passes so that a reference may name an object that
// comes later in the file: first every object and behaviour is made, then every field is
// filled, then every reference is resolved. Problems go to the report under the file and
// JSON pointer where the faulty value was authored; nothing here throws or gives up at
// the first problem.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentReport.h"
#include "platform/content/ContentSource.h"

class DataAsset;
class RegisteredType;
class Scene;
class SceneObject;
class Transform;

class ContentLoader {
public:
    using Json = nlohmann::ordered_json;

    ContentLoader(const ContentSource& source, ContentReport& report);
    ContentLoader(const ContentLoader&) = delete;
    ContentLoader& operator=(const ContentLoader&) = delete;
    ~ContentLoader();

    // A data asset file: Create makes the object its "type" names (nullptr after reporting
    // when it cannot), Fill loads its fields and resolves its references.
    std::unique_ptr<DataAsset> CreateDataAsset();
    void FillDataAsset(DataAsset& asset);

    // A template file: its one object tree, built into `store` as authored (a template
    // store never wakes anything).
    SceneObject* BuildTemplate(Scene& store);
    // A scene file: the trees of "objects", as inactive roots until ActivateRoots.
    std::vector<SceneObject*> BuildSceneObjects(Scene& scene);
    // Fills the fields of every behaviour built so far and resolves all references.
    void FillFields();
    // Activates, in file order, the roots of a scene file that are authored active; this
    // is where their behaviours wake.
    void ActivateRoots();

    // --- for the field loader ---
    void Problem(std::string_view pointer, std::string message);
    void Defer(std::function<void()> fix);
    // "A/B" from the file's root object (a scene file: the first step names a root).
    SceneObject* FindLocal(std::string_view path) const;
    // A stored template's root, or nullptr with the reason in `error`.
    SceneObject* FindTemplate(std::string_view path, std::string& error);
    DataAsset* FindAsset(std::string_view path, std::string& error);

private:
    struct PendingBehaviour {
        void* object;
        const RegisteredType* type;
        const Json* node;
        std::string pointer;
    };

    SceneObject* BuildObject(const Json& node, const std::string& pointer, Scene& scene,
                             Transform* parent, bool root);
    void ReadPlacement(const Json& node, const std::string& pointer, SceneObject& object);
    void BuildBehaviours(const Json& list, const std::string& pointer, SceneObject& object);
    void RunFixes();

    const ContentSource& source;
    ContentReport& report;
    bool sceneFile = false;
    bool wakeOnActivate = false;
    std::vector<SceneObject*> roots;
    std::vector<bool> rootActive;
    std::vector<PendingBehaviour> pending;
    std::vector<std::function<void()>> fixes;
};
