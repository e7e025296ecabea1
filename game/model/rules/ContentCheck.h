// ContentCheck: what one run of the content rules shares. It holds the report every rule
// adds to, the ways of naming a problem's place and the money rule several areas apply,
// and what earlier rules found for later ones: the game scene's GameStat (GameSceneRules),
// the fish kinds it has data for (FishKindRules) and the level templates checked so far.
// The rules run in the order ContentRules lists them, so a rule reads only what the rules
// above it have filled in.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/EntityComponent.h"
#include "game/model/ContentLocator.h"
#include "game/model/FishType.h"
#include "platform/content/ContentReport.h"
#include "platform/content/ContentSource.h"

class Behaviour;
class DataAsset;
class Scene;
class SceneObject;

class ContentCheck {
public:
    using Json = nlohmann::ordered_json;

    // The game scene's GameStat, read from a copy of the scene that is built again with
    // every reference resolved and never woken.
    struct SceneStat {
        std::unique_ptr<Scene> scene;  // keeps `holder` alive while the later rules run
        ContentLocator locator;
        const Behaviour* holder = nullptr;  // the behaviour whose "gameStat" this is
        Json fields;
        std::string file;  // the scene's file as problems show it

        ContentSource::Location Where(std::string_view member) const {
            return locator.Where(holder, member);
        }
    };

    explicit ContentCheck(ContentReport& report);
    ~ContentCheck();

    void Problem(const ContentSource::Location& at, std::string message);
    // A problem of the file behind content key `key`.
    void Problem(const std::string& key, const std::string& pointer, std::string message);
    // Reports `what` with its MoneyFault, if it has one.
    void CheckMoney(const ContentSource::Location& at, const std::string& what, double value);

    // What is wrong with a money value or price growth step, or "": 0 or more, finite.
    static std::string MoneyFault(double value);
    // What is wrong with a fish kind's number, or "": one of the FishType values.
    static std::string FishKindFault(int number);
    // "type1" for the first kind, as the fish assets are named.
    static std::string KindName(FishType kind);
    // The path of `object` below `top`, as references name it ("Net/Body").
    static std::string PathBelow(const SceneObject& top, const SceneObject& object);
    // "\"templates/F1\"" for a template, the object's name otherwise, "none" for nothing.
    static std::string TemplateName(const Corvel::EntityComponent* entity);
    static std::string AssetName(const DataAsset* asset);
    static std::string Number(double value);
    // Two decimals, as lengths and zoom factors are reported ("1.50").
    static std::string Decimal(float value);

    template <class T>
    static T* Find(const Corvel::EntityComponent* entity) {
        if (!entity) return nullptr;
        for (const auto& component : entity->components)
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        return nullptr;
    }

    // Builds the scene file `source` into `scene` without waking it, its references resolved.
    static std::vector<SceneObject*> BuildScene(Scene& scene, const ContentSource& source);

    static constexpr std::string_view gameScene = "scenes/GameScene";
    static constexpr std::string_view resourcesData = "ResourcesData";

    ContentReport& report;
    // Found by GameSceneRules; `holder` stays null when the game scene has no GameStat.
    SceneStat gameStat;
    // Found by FishKindRules: the kinds the GameStat has a FishData for.
    std::set<FishType> fishKinds;
    std::set<std::string> checkedLevels;
};
