#include "platform/content/AssetDatabase.h"

#include <map>
#include <vector>

#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRoot.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/InstantiateTarget.h"
#include "platform/scene/Scene.h"

namespace {

// Why a path gave nothing; `explained` when the file's own problems already say it.
struct Failure {
    std::string message;
    bool explained = false;
};

struct Database {
    ContentRoot root;
    ContentReport report;
    // A failed load is remembered with its message, so it is read and reported once.
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets;
    std::map<std::string, Failure, std::less<>> assetErrors;
    std::map<std::string, SceneObject*, std::less<>> templates;
    std::map<std::string, Failure, std::less<>> templateErrors;
    std::unique_ptr<Scene> store = NewStore();
    bool asyncAtOnce = false;
    std::vector<AssetRequest> pending;

    static std::unique_ptr<Scene> NewStore() {
        auto scene = std::make_unique<Scene>("Templates");
        scene->isTemplateStore = true;
        return scene;
    }
};

Database& Db() {
    static Database db;
    return db;
}

const char* KindName(ContentSource::Kind kind) {
    switch (kind) {
        case ContentSource::Kind::DataAsset:
            return "a data asset";
        case ContentSource::Kind::Template:
            return "a template";
        case ContentSource::Kind::Scene:
            return "a scene";
    }
    return "something else";
}

}  // namespace

void AssetDatabase::SetContentRoot(std::string directory) {
    Reset();
    Db().root = ContentRoot(std::move(directory));
}

const std::string& AssetDatabase::ContentDirectory() {
    return Db().root.directory();
}

void AssetDatabase::Reset() {
    Database& db = Db();
    db.pending.clear();
    // Templates may point at assets; the store goes first.
    db.templates.clear();
    db.templateErrors.clear();
    db.store = Database::NewStore();
    db.assets.clear();
    db.assetErrors.clear();
    db.report.Clear();
}

const ContentReport& AssetDatabase::Report() {
    return Db().report;
}

Scene& AssetDatabase::TemplateStore() {
    return *Db().store;
}

void AssetDatabase::ReportAt(std::string_view path, std::string message) {
    Database& db = Db();
    std::string key, error;
    std::string file = ContentRoot::Normalize(path, key, error)
                           ? db.root.ShownFileOf(key)
                           : db.root.displayName() + "/" + std::string(path);
    db.report.Add(std::move(file), "", std::move(message));
}

DataAsset* AssetDatabase::FindAsset(std::string_view path, std::string& error) {
    bool explained = false;
    return FindAsset(path, error, explained);
}

DataAsset* AssetDatabase::FindAsset(std::string_view path, std::string& error, bool& explained) {
    Database& db = Db();
    explained = false;
    std::string key;
    if (!ContentRoot::Normalize(path, key, error)) return nullptr;
    if (auto it = db.assets.find(key); it != db.assets.end()) return it->second.get();
    if (auto it = db.assetErrors.find(key); it != db.assetErrors.end()) {
        error = it->second.message;
        explained = it->second.explained;
        return nullptr;
    }
    ContentSource source;
    ContentRoot::Status status = db.root.Read(key, db.report, source);
    if (status == ContentRoot::Status::Ok && source.kind() != ContentSource::Kind::DataAsset) {
        error = "\"" + key + "\" is " + KindName(source.kind()) + ", not a data asset";
    } else if (status == ContentRoot::Status::Missing) {
        error = "no asset \"" + key + "\"";
    } else if (status != ContentRoot::Status::Ok) {
        error = "asset \"" + key + "\" could not be read";
        explained = true;
    } else {
        ContentLoader loader(source, db.report);
        std::unique_ptr<DataAsset> made = loader.CreateDataAsset();
        if (made) {
            made->assetPath = key;
            DataAsset* asset = made.get();
            // Kept before its fields are filled, so assets that refer to each other meet.
            db.assets.emplace(key, std::move(made));
            loader.FillDataAsset(*asset);
            return asset;
        }
        error = "asset \"" + key + "\" could not be loaded";
        explained = true;
    }
    db.assetErrors.emplace(key, Failure{error, explained});
    return nullptr;
}

SceneObject* AssetDatabase::FindTemplate(std::string_view path, std::string& error) {
    bool explained = false;
    return FindTemplate(path, error, explained);
}

SceneObject* AssetDatabase::FindTemplate(std::string_view path, std::string& error,
                                         bool& explained) {
    Database& db = Db();
    explained = false;
    std::string key;
    if (!ContentRoot::Normalize(path, key, error)) return nullptr;
    if (auto it = db.templates.find(key); it != db.templates.end()) return it->second;
    if (auto it = db.templateErrors.find(key); it != db.templateErrors.end()) {
        error = it->second.message;
        explained = it->second.explained;
        return nullptr;
    }
    ContentSource source;
    ContentRoot::Status status = db.root.Read(key, db.report, source);
    if (status == ContentRoot::Status::Ok && source.kind() != ContentSource::Kind::Template) {
        error = "\"" + key + "\" is " + KindName(source.kind()) + ", not a template";
    } else if (status == ContentRoot::Status::Missing) {
        error = "no template \"" + key + "\"";
    } else if (status != ContentRoot::Status::Ok) {
        error = "template \"" + key + "\" could not be read";
        explained = true;
    } else {
        ContentLoader loader(source, db.report);
        SceneObject* root = loader.BuildTemplate(*db.store);
        if (root) {
            // Kept before its fields are filled, so templates that refer to each other meet.
            db.templates.emplace(key, root);
            loader.FillFields();
            return root;
        }
        error = "template \"" + key + "\" could not be loaded";
        explained = true;
    }
    db.templateErrors.emplace(key, Failure{error, explained});
    return nullptr;
}

DataAsset* AssetDatabase::LoadAsset(std::string_view path) {
    std::string error;
    bool explained = false;
    DataAsset* asset = FindAsset(path, error, explained);
    if (!asset && !explained) ReportAt(path, error);
    return asset;
}

SceneObject* AssetDatabase::LoadTemplate(std::string_view path) {
    std::string error;
    bool explained = false;
    SceneObject* root = FindTemplate(path, error, explained);
    if (!root && !explained) ReportAt(path, error);
    return root;
}

std::string AssetDatabase::TemplatePathOf(const SceneObject& object) {
    for (const auto& [key, root] : Db().templates)
        if (root == &object) return key;
    return {};
}

void AssetDatabase::ReportWrongAsset(const DataAsset& asset, const std::type_info& wanted) {
    ReportAt(asset.path(), "asset \"" + asset.path() + "\" is a " +
                               TypeRegistry::NameOf(typeid(asset)) + ", not a " +
                               TypeRegistry::NameOf(wanted));
}

void AssetDatabase::ReportMissingBehaviour(std::string_view path, const std::type_info& wanted) {
    ReportAt(path, "template \"" + std::string(path) + "\" has no " + TypeRegistry::NameOf(wanted));
}

AssetRequest AssetDatabase::LoadAsync(std::string_view path) {
    AssetRequest request(std::make_shared<AssetRequest::State>());
    request.state->path = std::string(path);
    if (Db().asyncAtOnce)
        Complete(*request.state);
    else
        Db().pending.push_back(request);
    return request;
}

void AssetDatabase::SetAsyncCompletesAtOnce(bool atOnce) {
    Db().asyncAtOnce = atOnce;
}

bool AssetDatabase::AsyncCompletesAtOnce() {
    return Db().asyncAtOnce;
}

void AssetDatabase::Complete(AssetRequest::State& state) {
    if (state.done) return;
    state.asset = LoadAsset(state.path);
    state.done = true;
}

void AssetDatabase::Pump() {
    // Loads started while pumping wait for the next pump.
    std::vector<AssetRequest> running;
    running.swap(Db().pending);
    for (auto& request : running) Complete(*request.state);
}

bool AssetDatabase::LoadSceneInto(Scene& scene, const std::string& name) {
    Database& db = Db();
    const std::string path = "scenes/" + name;
    std::string key, error;
    if (!ContentRoot::Normalize(path, key, error)) {
        ReportAt(path, error);
        return false;
    }
    ContentSource source;
    ContentRoot::Status status = db.root.Read(key, db.report, source);
    if (status == ContentRoot::Status::Missing) {
        ReportAt(key, "no scene \"" + name + "\"");
        return false;
    }
    if (status != ContentRoot::Status::Ok) return false;
    if (source.kind() != ContentSource::Kind::Scene) {
        ReportAt(key, "\"" + key + "\" is " + KindName(source.kind()) + ", not a scene");
        return false;
    }
    ContentLoader loader(source, db.report);
    loader.BuildSceneObjects(scene);
    loader.FillFields();
    InstantiateTarget target(scene);
    loader.ActivateRoots();
    return true;
}

std::unique_ptr<Scene> AssetDatabase::BuildScene(Engine& engine, const std::string& name) {
    auto scene = std::make_unique<Scene>(name, &engine);
    if (!LoadSceneInto(*scene, name)) return nullptr;
    return scene;
}

void AssetDatabase::Attach(Engine& engine) {
    engine.SetSceneFactory(&AssetDatabase::BuildScene);
    engine.AddPhase(EnginePhase::Input, [](Scene&, float) { Pump(); });
}

const ContentReport& AssetDatabase::LoadAll() {
    Database& db = Db();
    for (const std::string& key : db.root.AllKeys(db.report)) {
        ContentSource source;
        ContentReport scratch;  // reading to sort the file; the load below reports
        if (db.root.Read(key, scratch, source) != ContentRoot::Status::Ok) {
            db.report.Append(scratch);
            continue;
        }
        switch (source.kind()) {
            case ContentSource::Kind::DataAsset:
                LoadAsset(key);
                break;
            case ContentSource::Kind::Template:
                LoadTemplate(key);
                break;
            case ContentSource::Kind::Scene: {
                // Built to be checked, never woken: no game code runs in a check.
                Scene scene(key);
                scene.isTemplateStore = true;
                ContentLoader loader(source, db.report);
                loader.BuildSceneObjects(scene);
                loader.FillFields();
                break;
            }
        }
    }
    return db.report;
}
