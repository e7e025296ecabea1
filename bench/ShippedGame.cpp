// ShippedGame: content copied with its spots repeated, the full record, the boot, the warm-up.
#include "ShippedGame.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "TemporaryFolder.h"
#include "framework/ECSDefinition.h"
#include "framework/EntityManager.h"
#include "framework/MasterSystem.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/FishingSpotGroup.h"
#include "platform/content/AssetDatabase.h"
#include "platform/render/Screen.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Time.h"
#include "shell/GameMain.h"
#include "shell/ShellTypes.h"
#include "shell/Singleton.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace bench {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Ten minutes of play: long enough that new peaks of fish of one kind in flight, which
// make the pool grow, have become rare.
constexpr int WarmFrames = 60 * 60 * 10;

// Left alive at exit: tearing a game down after the statics it uses are gone would crash.
ShippedGame* current = nullptr;

// Every "ref" naming `from` or something under it now names the same under `to`.
void Repoint(Json& node, const std::string& from, const std::string& to) {
    if (node.is_object()) {
        if (auto ref = node.find("ref"); ref != node.end() && ref->is_string()) {
            const std::string path = ref->get<std::string>();
            if (path == from || path.rfind(from + "/", 0) == 0)
                *ref = to + path.substr(from.size());
        }
        for (auto& [key, value] : node.items()) Repoint(value, from, to);
    } else if (node.is_array()) {
        for (auto& value : node) Repoint(value, from, to);
    }
}

Json* Child(Json& node, const std::string& name) {
    for (auto& child : node["children"])
        if (child.value("name", "") == name) return &child;
    return nullptr;
}

// The level with each spot followed by copies - 1 more: renamed, moved out by 12 units
// a copy, its spot ID raised by 100 a copy, its references pointing into itself.
bool MultiplySpots(Json& level, int copies) {
    Json& behaviour = level["behaviours"][0];
    Json& entities = behaviour["levelEntities"];
    Json added = Json::array();
    for (const Json& entity : entities) {
        const std::string path = entity["ref"].get<std::string>();
        Json* parent = &level;
        std::string name = path;
        for (std::size_t slash; (slash = name.find('/')) != std::string::npos;) {
            parent = Child(*parent, name.substr(0, slash));
            if (!parent) return false;
            name = name.substr(slash + 1);
        }
        Json* spot = Child(*parent, name);
        if (!spot) return false;
        const Json original = *spot;
        const std::string base = path.substr(0, path.size() - name.size());
        for (int k = 1; k < copies; ++k) {
            Json copy = original;
            const std::string copyName = name + "x" + std::to_string(k);
            copy["name"] = copyName;
            if (copy.contains("position"))
                copy["position"][2] = copy["position"][2].get<float>() + 12.0f * k;
            for (auto& b : copy["behaviours"])
                if (b.value("type", "") == "EntityComponent")
                    for (auto& c : b["components"])
                        if (c.value("type", "") == "FishingSpotComponent")
                            c["ID"] = c["ID"].get<int>() + 100 * k;
            Repoint(copy, path, base + copyName);
            (*parent)["children"].push_back(std::move(copy));
            Json reference = entity;
            reference["ref"] = base + copyName;
            added.push_back(std::move(reference));
        }
    }
    for (auto& reference : added) entities.push_back(std::move(reference));
    return true;
}

// The folder of the content copy the current game runs on. Kept apart from the game, which
// is left alive at exit, so that the folder goes at exit all the same.
std::unique_ptr<TemporaryFolder> copiedContent;

// A copy of the shipped content whose first level's spots are multiplied, in a folder of
// its own: two benchmark runs at once never share one.
bool MultipliedContent(int copies, std::string& root, std::string& error) {
    auto folder = std::make_unique<TemporaryFolder>("x" + std::to_string(copies));
    if (!folder->Made()) {
        error = "could not make a temporary folder for the content";
        return false;
    }
    const fs::path to = folder->path / "content";
    std::error_code failed;
    fs::copy(ANGLERS_CONTENT_DIR, to, fs::copy_options::recursive, failed);
    if (failed) {
        error = "could not copy the content to " + to.string() + ": " + failed.message();
        return false;
    }
    const fs::path file = to / "levels" / "Tutorial.json";
    std::ifstream in(file);
    Json level = Json::parse(in, nullptr, false);
    if (level.is_discarded() || !MultiplySpots(level, copies)) {
        error = "the level " + file.string() + " is not shaped as expected";
        return false;
    }
    if (!(std::ofstream(file) << level.dump(1))) {
        error = "could not write " + file.string();
        return false;
    }
    root = to.string();
    copiedContent = std::move(folder);
    return true;
}

void Stop() {
    if (current) {
        current->control.reset();
        current->game.reset();
    }
    delete std::exchange(current, nullptr);
    Singleton::Reset();
    AssetDatabase::Reset();
    Screen::Reset();
    Time::Reset();
    copiedContent.reset();
}

// Boots on a store holding `record`; null with `error` set on failure.
std::unique_ptr<SteppedGame> Boot(const std::string& root, const std::string& record,
                                  std::string& error) {
    // Other benchmarks leave their own entity types behind.
    Corvel::ECSDefinitionReset::Run();
    RegisterAllTypes();
    Singleton::Reset();
    Time::Reset();
    AssetDatabase::Reset();
    AssetDatabase::SetContentRoot(root);
    auto store = std::make_unique<MemoryPreferenceStore>();
    if (!record.empty()) store->SetString(Singleton::SaveDataPath, record);
    PreferenceStore::SetCurrent(std::move(store));
    auto game = std::make_unique<SteppedGame>(SteppedGame::Options{});
    if (!game->Boot(error)) return nullptr;
    return game;
}

}  // namespace

ShippedGame* Shipped(int copies, std::string& error) {
    if (current && current->copies == copies) return current;
    Stop();
    auto made = std::make_unique<ShippedGame>();
    made->copies = copies;
    made->contentRoot = ANGLERS_CONTENT_DIR;
    if (copies > 1 && !MultipliedContent(copies, made->contentRoot, error)) return nullptr;

    // A first run's record, then every place of every spot taken.
    std::string record;
    {
        auto probe = Boot(made->contentRoot, "", error);
        if (!probe) return nullptr;
        SaveData save = Singleton::instance->saveData;
        save.tutorialState = TutorialState::Finish;
        // Every kind seen already: a new-fish panel would stop the time being measured.
        save.GetFishStatus.Foreach([](auto& element) { element.value = true; });
        save.existCharacterInfos.clear();
        probe->Main()->masterSystem->entityManager->Foreach<FishingSpotGroup>(
            [&](FishingSpotGroup& group) {
                for (std::size_t i = 0; i < group.data1->characterFishingSpots.size(); ++i)
                    save.existCharacterInfos.emplace_back(1, group.data1->ID);
            });
        record = save.ToJson();
    }
    made->game = Boot(made->contentRoot, record, error);
    if (!made->game) return nullptr;
    made->control = std::make_unique<ControlInterface>(*made->game);
    for (int i = 0; i < WarmFrames; ++i) made->game->Step();
    current = made.release();
    return current;
}

}  // namespace bench
