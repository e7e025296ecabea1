/*
 * Turns content paths into data assets, templates and scenes, with one process-wide Database
 * behind the static methods. A path becomes a normalised key; Find answers it from a shelf, or
 * reads the file through the cache and has a ContentLoader build it, remembering failures as well
 * as results. The public loads add a problem only when reading or building has not already
 * reported one. Asynchronous requests take the same route, at once or in Pump. Scenes are not
 * shelved: each request builds new objects from the cached file. Reset empties the shelves and
 * destroys the stored assets and templates, so pointers handed out earlier must not be used after
 * it.
 */
#include "platform/content/AssetDatabase.h"

#include <map>
#include <vector>

#include "platform/content/ContentCache.h"
#include "platform/content/ContentLoader.h"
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

// What was loaded of one kind of file, by key. A failed load is remembered with its
// message, so it is read and reported once.
template <class T>
struct Shelf {
    ContentSource::Kind kind;
    const char* noun;  // in messages: "no asset ...", "template ... could not be read"
    // These pointers do not own anything: assets belong to `ownedAssets` and template objects to
    // the store scene, so a shelf has to be cleared whenever its owner is.
    std::map<std::string, T*, std::less<>> loaded;
    std::map<std::string, Failure, std::less<>> failed;

    void Clear() {
        loaded.clear();
        failed.clear();
    }
};

struct Database {
    ContentCache files;
    ContentReport report;
    Shelf<DataAsset> assets{ContentSource::Kind::DataAsset, "asset", {}, {}};
    std::vector<std::unique_ptr<DataAsset>> ownedAssets;
    Shelf<SceneObject> templates{ContentSource::Kind::Template, "template", {}, {}};
    // Members are destroyed in reverse order, so at exit the store goes before `ownedAssets`, the
    // same order that Reset follows.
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

// The one way from a path to a loaded thing: normalise, look on the shelf, read the file
// once, check its kind, build it. `build` makes the thing from its file and puts it on the
// shelf itself, before filling its fields, so things that refer to each other meet; it
// gives nullptr after reporting why the file's content could not be built.
template <class T, class Build>
T* Find(Shelf<T>& shelf, std::string_view path, std::string& error, bool& explained, Build build) {
    Database& db = Db();
    explained = false;
    std::string key;
    // Without a key there is nothing to remember the failure under, so a malformed path is judged
    // again on each call.
    if (!ContentRoot::Normalize(path, key, error)) return nullptr;
    // Also finds things whose fields are still being filled. If asset A refers to B and B back to
    // A, the inner lookup gets A's pointer here instead of building A again without end.
    if (auto it = shelf.loaded.find(key); it != shelf.loaded.end()) return it->second;
    if (auto it = shelf.failed.find(key); it != shelf.failed.end()) {
        error = it->second.message;
        explained = it->second.explained;
        return nullptr;
    }
    const std::string noun = shelf.noun;
    const ContentCache::Entry& file = db.files.Read(key, db.report);
    if (file.status == ContentRoot::Status::Missing) {
        // `explained` stays false: a missing file has no problems of its own, so the caller has to
        // report this message or attach it to the place that refers to it.
        error = "no " + noun + " \"" + key + "\"";
    } else if (file.status != ContentRoot::Status::Ok) {
        error = noun + " \"" + key + "\" could not be read";
        explained = true;
    } else if (file.source.kind() != shelf.kind) {
        // The file itself may be fine and only the reference wrong, so this too is left to the
        // caller: asking for a template at a data asset's path gives "... is a data asset, not a
        // template".
        error =
            "\"" + key + "\" is " + KindName(file.source.kind()) + ", not " + KindName(shelf.kind);
    } else if (T* made = build(key, file.source)) {
        return made;
    } else {
        error = noun + " \"" + key + "\" could not be loaded";
        explained = true;
    }
    // Keeps the flag with the message, so a repeated lookup answers just as the first did, without
    // another build.
    shelf.failed.emplace(key, Failure{error, explained});
    return nullptr;
}

}  // namespace

void AssetDatabase::SetContentRoot(std::string directory) {
    // Has to come before the new cache is installed, because Reset ends up with a cache on the old
    // directory.
    Reset();
    Db().files = ContentCache(std::move(directory));
}

const std::string& AssetDatabase::ContentDirectory() {
    return Db().files.root().directory();
}

const ContentRoot& AssetDatabase::Root() {
    return Db().files.root();
}

// Takes a key that is already normalised. Missing and broken files both give nullptr; `status` is
// how a caller tells them apart. The pointer leads into the cache, so it must not be kept across a
// Reset.
const ContentSource* AssetDatabase::Source(const std::string& key, ContentRoot::Status* status) {
    Database& db = Db();
    const ContentCache::Entry& file = db.files.Read(key, db.report);
    if (status) *status = file.status;
    return file.status == ContentRoot::Status::Ok ? &file.source : nullptr;
}

const std::vector<std::string>& AssetDatabase::AllKeys() {
    Database& db = Db();
    return db.files.AllKeys(db.report);
}

std::size_t AssetDatabase::ContentOpens() {
    return Db().files.Opens();
}

void AssetDatabase::Reset() {
    Database& db = Db();
    // Callers may still hold these requests, whose state is shared and lives on, but Pump will no
    // longer complete them.
    db.pending.clear();
    // Templates may point at assets; the store goes first.
    db.templates.Clear();
    db.store = Database::NewStore();
    db.assets.Clear();
    db.ownedAssets.clear();
    // Files are read again after a reset: tests change them between loads.
    db.files = ContentCache(db.files.root().directory());
    db.report.Clear();
}

const ContentReport& AssetDatabase::Report() {
    return Db().report;
}

Scene& AssetDatabase::TemplateStore() {
    return *Db().store;
}

// Works for paths that cannot be normalised as well: the problem is then filed under the root's
// display name and the path as written. The empty pointer means that no single value in the file
// is at fault.
void AssetDatabase::ReportAt(std::string_view path, std::string message) {
    Database& db = Db();
    std::string key, error;
    std::string file = ContentRoot::Normalize(path, key, error)
                           ? db.files.root().ShownFileOf(key)
                           : db.files.root().displayName() + "/" + std::string(path);
    db.report.Add(std::move(file), "", std::move(message));
}

DataAsset* AssetDatabase::FindAsset(std::string_view path, std::string& error) {
    bool explained = false;
    return FindAsset(path, error, explained);
}

DataAsset* AssetDatabase::FindAsset(std::string_view path, std::string& error, bool& explained) {
    Database& db = Db();
    return Find(db.assets, path, error, explained,
                [&](const std::string& key, const ContentSource& source) -> DataAsset* {
                    ContentLoader loader(source, db.report);
                    std::unique_ptr<DataAsset> made = loader.CreateDataAsset();
                    if (!made) return nullptr;
                    // The path, the owner and the shelf entry are all in place before the fields
                    // are filled, since filling may look up other assets that lead back to this
                    // one.
                    made->assetPath = key;
                    DataAsset* asset = made.get();
                    db.ownedAssets.push_back(std::move(made));
                    db.assets.loaded.emplace(key, asset);
                    // No result is checked here: an asset with wrong values stays loaded and is
                    // returned, with its problems in the report.
                    loader.FillDataAsset(*asset);
                    return asset;
                });
}

SceneObject* AssetDatabase::FindTemplate(std::string_view path, std::string& error) {
    bool explained = false;
    return FindTemplate(path, error, explained);
}

SceneObject* AssetDatabase::FindTemplate(std::string_view path, std::string& error,
                                         bool& explained) {
    Database& db = Db();
    return Find(db.templates, path, error, explained,
                [&](const std::string& key, const ContentSource& source) -> SceneObject* {
                    ContentLoader loader(source, db.report);
                    SceneObject* root = loader.BuildTemplate(*db.store);
                    if (!root) return nullptr;
                    // Shelved between building the objects and filling their fields, so a template
                    // that refers to itself, directly or through another, finds this root.
                    db.templates.loaded.emplace(key, root);
                    loader.FillFields();
                    return root;
                });
}

DataAsset* AssetDatabase::LoadAsset(std::string_view path) {
    std::string error;
    bool explained = false;
    DataAsset* asset = FindAsset(path, error, explained);
    // When the file's own problems already say why, a second one from here would only repeat them.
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

// Compares addresses of root objects, one by one. A child of a template or an instantiated copy is
// a different object and gives "".
std::string AssetDatabase::TemplatePathOf(const SceneObject& object) {
    for (const auto& [key, root] : Db().templates.loaded)
        if (root == &object) return key;
    return {};
}

void AssetDatabase::ReportWrongAsset(const DataAsset& asset, const std::type_info& wanted) {
    // typeid on the reference gives the asset's real class, not DataAsset, so the message names
    // both what was found and what was wanted.
    ReportAt(asset.path(), "asset \"" + asset.path() + "\" is a " +
                               TypeRegistry::NameOf(typeid(asset)) + ", not a " +
                               TypeRegistry::NameOf(wanted));
}

void AssetDatabase::ReportMissingBehaviour(std::string_view path, const std::type_info& wanted) {
    ReportAt(path, "template \"" + std::string(path) + "\" has no " + TypeRegistry::NameOf(wanted));
}

AssetRequest AssetDatabase::LoadAsync(std::string_view path) {
    AssetRequest request(std::make_shared<AssetRequest::State>());
    // Copied into a string because the view may point at text that is gone by the time Pump runs.
    request.state->path = std::string(path);
    // The setting is read when the request is made; changing it later does not finish requests
    // already waiting.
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
    // A request can be finished early through its asset() and still be in the pending list; this
    // stops Pump from loading it a second time.
    if (state.done) return;
    state.asset = LoadAsset(state.path);
    // Set after a failed load too: done with a null asset means that the load was tried and gave
    // nothing.
    state.done = true;
}

void AssetDatabase::Pump() {
    // Loads started while pumping wait for the next pump.
    std::vector<AssetRequest> running;
    // Swapping also keeps the loop valid: a load that calls LoadAsync appends to the pending list,
    // which could move the elements if it were the one being walked.
    running.swap(Db().pending);
    for (auto& request : running) Complete(*request.state);
}

bool AssetDatabase::LoadSceneInto(Scene& scene, const std::string& name) {
    const std::string path = "scenes/" + name;
    std::string key, error;
    if (!ContentRoot::Normalize(path, key, error)) {
        ReportAt(path, error);
        return false;
    }
    ContentRoot::Status status;
    const ContentSource* source = Source(key, &status);
    if (status == ContentRoot::Status::Missing) {
        ReportAt(key, "no scene \"" + name + "\"");
        return false;
    }
    // Present but unreadable: the read has already reported it, so nothing is added.
    if (!source) return false;
    if (source->kind() != ContentSource::Kind::Scene) {
        ReportAt(key, "\"" + key + "\" is " + KindName(source->kind()) + ", not a scene");
        return false;
    }
    ContentLoader loader(*source, Db().report);
    // The order matters: all objects exist before any field is filled, so a field can refer to an
    // object later in the file, and waking comes last, so Awake sees complete fields.
    loader.BuildSceneObjects(scene);
    loader.FillFields();
    InstantiateTarget target(scene);
    loader.ActivateRoots();
    return true;
}

std::unique_ptr<Scene> AssetDatabase::BuildScene(Engine& engine, const std::string& name) {
    auto scene = std::make_unique<Scene>(name, &engine);
    // On failure the partly built scene is destroyed here, and the problem is already in the
    // report.
    if (!LoadSceneInto(*scene, name)) return nullptr;
    return scene;
}

void AssetDatabase::Attach(Engine& engine) {
    engine.SetSceneFactory(&AssetDatabase::BuildScene);
    // A request made after this phase has run waits for the next frame, unless its asset is asked
    // for sooner.
    engine.AddPhase(EnginePhase::Input, [](Scene&, float) { Pump(); });
}

const ContentReport& AssetDatabase::LoadAll() {
    Database& db = Db();
    for (const std::string& key : AllKeys()) {
        const ContentSource* source = Source(key);
        if (!source) continue;  // the read has said why
        switch (source->kind()) {
            case ContentSource::Kind::DataAsset:
                // The result is not needed, as failures land in the report. Going through the
                // shelf means that an asset already loaded by reference is not built again.
                LoadAsset(key);
                break;
            case ContentSource::Kind::Template:
                LoadTemplate(key);
                break;
            case ContentSource::Kind::Scene: {
                // Built to be checked, never woken: no game code runs in a check.
                Scene scene(key);
                // Set before anything is built, as for the template store. The scene is local to
                // this case, so its objects are gone before the next key is looked at.
                scene.isTemplateStore = true;
                ContentLoader loader(*source, db.report);
                loader.BuildSceneObjects(scene);
                loader.FillFields();
                break;
            }
        }
    }
    return db.report;
}
