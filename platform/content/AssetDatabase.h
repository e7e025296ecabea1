// AssetDatabase: the one owner of loaded content for the whole run. Every file is read
// and parsed once per root; data assets and templates are built once by path and kept;
// templates live, inactive, in a template store scene. Everything found wrong on the way is
// collected in one report, each problem with its file and JSON pointer; a load never throws and
// never crashes on bad content, it gives nullptr and a problem.
//
// Paths have no extension and are relative to the content root: "fish/type1" is
// <root>/fish/type1.json.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/content/AssetRequest.h"
#include "platform/content/ContentReport.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/ContentSource.h"
#include "platform/content/DataAsset.h"
#include "platform/scene/SceneObject.h"

class Engine;
class Scene;

class AssetDatabase {
public:
    AssetDatabase() = delete;

    // Reads content from `directory` from now on, forgetting everything loaded before
    // and every problem found so far.
    static void SetContentRoot(std::string directory);
    static const std::string& ContentDirectory();
    // Forgets everything loaded and every problem, keeping the root (tests, and the bot between
    // runs).
    static void Reset();

    // A data asset of type T (or derived from it); nullptr and a problem when the path is
    // bad, names nothing, or names something else.
    template <class T>
    static T* Load(std::string_view path);
    static DataAsset* LoadAsset(std::string_view path);

    // The root of a stored template; nullptr and a problem when there is none.
    static SceneObject* LoadTemplate(std::string_view path);
    // The template root's behaviour of type T; nullptr and a problem when it has none.
    template <class T>
    static T* LoadTemplate(std::string_view path);
    // The path of a stored template's root object; "" for any other object.
    static std::string TemplatePathOf(const SceneObject& object);
    static Scene& TemplateStore();

    // Starts loading a data asset. Whether the request is done at once or only after the
    // next Pump is a setting; asset() always delivers, finishing the load if need be.
    static AssetRequest LoadAsync(std::string_view path);
    static void SetAsyncCompletesAtOnce(bool atOnce);  // default: false
    static bool AsyncCompletesAtOnce();
    // Finishes the loads that are running. The engine's input phase calls it once a frame.
    static void Pump();

    // Builds "scenes/<name>" into `scene`: every object, every field, then Awake (through
    // activation) on the roots authored active, in file order. False and a problem when
    // there is no such scene.
    static bool LoadSceneInto(Scene& scene, const std::string& name);
    // The engine's scene factory: a new scene built by LoadSceneInto, or nullptr.
    static std::unique_ptr<Scene> BuildScene(Engine& engine, const std::string& name);
    // Makes the engine build its scenes from content and pump loads in its input phase.
    static void Attach(Engine& engine);

    // Loads every .json file under the root (data assets, templates, and scenes built
    // without waking anything) and returns every problem found: the content check.
    static const ContentReport& LoadAll();
    static const ContentReport& Report();

    // The parsed file of a normalised key (a derived template merged with its bases), read
    // from disk once per root; nullptr when it is missing or broken, its problems reported.
    static const ContentSource* Source(const std::string& key,
                                       ContentRoot::Status* status = nullptr);
    // Every content key under the root, sorted; listed once per root.
    static const std::vector<std::string>& AllKeys();
    static const ContentRoot& Root();
    // Content files opened from disk since the root was set or the database reset.
    static std::size_t ContentOpens();

private:
    friend class AssetRequest;
    friend class ContentLoader;

    static void Complete(AssetRequest::State& state);
    // Loaders: nullptr with the message for the referring place in `error`.
    static DataAsset* FindAsset(std::string_view path, std::string& error);
    static SceneObject* FindTemplate(std::string_view path, std::string& error);
    // The same, with `explained` set when the file's own problems say why.
    static DataAsset* FindAsset(std::string_view path, std::string& error, bool& explained);
    static SceneObject* FindTemplate(std::string_view path, std::string& error, bool& explained);
    static void ReportAt(std::string_view path, std::string message);
    static void ReportWrongAsset(const DataAsset& asset, const std::type_info& wanted);
    static void ReportMissingBehaviour(std::string_view path, const std::type_info& wanted);
};

template <class T>
T* AssetDatabase::Load(std::string_view path) {
    static_assert(std::is_base_of_v<DataAsset, T>, "Load gives data assets");
    DataAsset* asset = LoadAsset(path);
    if (!asset) return nullptr;
    if (T* typed = dynamic_cast<T*>(asset)) return typed;
    ReportWrongAsset(*asset, typeid(T));
    return nullptr;
}

template <class T>
T* AssetDatabase::LoadTemplate(std::string_view path) {
    SceneObject* root = LoadTemplate(path);
    if (!root) return nullptr;
    if (T* behaviour = root->GetComponent<T>()) return behaviour;
    ReportMissingBehaviour(path, typeid(T));
    return nullptr;
}
