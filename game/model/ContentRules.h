// ContentRules: the game's own checks of its content, on top of what the loader checks
// (types, fields, references). They are the invariants the game's code relies on and
// cannot see broken at run time: the fisherman ladder of ResourcesData, unique stage and
// fishing spot IDs (within a level and across the levels played in turn), every fish kind a stage
// asks for present in the scene's GameStat.fishDatas, fish for every stage that has rod spots, the
// templates of each fish kind, the parts a net spot, a money lock, a stage's neighbours and the
// tutorial's lock need, the effects a tap, a catch and a merge spawn, and numbers the game
// divides by or pays out: fish weights within sane bounds, no negative price, payout, growth step
// or starting money, and a zoom range above 0 and not upside down at every viewpoint. Every problem
// names the file and JSON pointer where it can be fixed.
//
// CheckContent is the content check of the app: it loads everything under a content
// folder and applies these rules. Every start of the game runs it first.
//
// The methods are spread over ContentRules.cpp (the driver, the ladder and the scene's
// GameStat), ContentRulesLevel.cpp (the level templates) and ContentRulesAnimation.cpp
// (the animators' clips).
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/model/ContentLocator.h"
#include "game/model/FishType.h"
#include "platform/content/ContentReport.h"
#include "platform/content/ContentRoot.h"

class AnimatorController;
class Behaviour;
class BigRodFishingComponent;
class FishData;
class FishingSpotComponent;
class Level;
class SceneObject;
class UpgradeData;

// Loads every file under `contentRoot` through the asset database (which keeps it loaded)
// and checks the game's rules. Types must be registered first. The content's layer names
// are defined here too, since nothing can load before they exist.
ContentReport CheckContent(const std::string& contentRoot);

class ContentRules {
public:
    // Rules over the content the asset database has loaded from its root.
    explicit ContentRules(ContentReport& report);

    void CheckAll();

    void CheckLadder();
    // The scene's GameStat and the levels it lists; false when the scene has none.
    bool CheckScene(const std::string& sceneKey);
    // One level template. With `fishKinds`, every fish kind its stages ask for must be in it.
    void CheckLevel(const std::string& key, const std::set<FishType>* fishKinds,
                    const std::string& fishKindsFile);
    // The levels the game plays one after another share the record's tables, keyed by stage
    // and fishing spot ID: no ID may appear in two of them.
    void CheckIdsAcrossLevels(const std::vector<std::string>& keys);

    // Fish weights and money values of every data asset: FishData and UpgradeData.
    void CheckValues();
    // The clips of every AnimatorController, and the paths of their tracks from every
    // animator of the templates and scenes.
    void CheckAnimators();
    // The framework's scene glue in templates and scenes (ContentRulesGlue.cpp): handlers
    // with an entity, an AdManager with its settings.
    void CheckSceneGlue();

    // What is wrong with a fish's weight, or "" when it is sane: above 0 (a rod's pull is
    // divided by it) and at most maxFishWeight; never NaN or infinite.
    static std::string WeightFault(float weight);
    // What is wrong with a money value or price growth step, or "": 0 or more, finite.
    static std::string MoneyFault(double value);

    static constexpr std::string_view gameScene = "scenes/GameScene";
    static constexpr std::string_view resourcesData = "ResourcesData";
    // A level-1 fisherman gathers a fish's power in 2 s per unit of weight: a fish of this
    // weight holds him for over half an hour. Anything heavier is a typing error.
    static constexpr float maxFishWeight = 1000.0f;

private:
    void Problem(const ContentSource::Location& at, std::string message);
    void Problem(const std::string& key, const std::string& pointer, std::string message);
    void CheckFishData(const FishData& fish, FishType kind, const ContentSource::Location& at);
    void CheckFishValues(const FishData& fish);
    void CheckUpgradeValues(const UpgradeData& upgrade);
    void CheckMoney(const ContentSource::Location& at, const std::string& what, double value);
    // The short-lived effects the GameStat names (ripple, money text, merge burst).
    void CheckEffects(const ContentLocator& locator, const Behaviour* holder,
                      const nlohmann::ordered_json& stat);
    // What the fishing cycles need (ContentRulesFishing.cpp): places at every spot, big-rod
    // periods that pass, a rod on every fisherman, a rod level that never slows.
    void CheckFishingSpot(const ContentLocator& at, const FishingSpotComponent& spot,
                          const BigRodFishingComponent* bigRod);
    void CheckFishingTuning();
    void CheckTrackPaths(const SceneObject& top, const std::string& where,
                         std::set<std::pair<const AnimatorController*, std::string>>& reported);
    static std::string KindName(FishType kind);
    static std::string PathBelow(const SceneObject& root, const SceneObject& object);

    ContentReport& report;
    std::set<std::string> checkedLevels;
};
