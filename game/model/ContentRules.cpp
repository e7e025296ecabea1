// ContentRules: the content check's entry point and the list of every area's rules.
#include "game/model/ContentRules.h"

#include "game/model/GameLayers.h"
#include "game/model/rules/AnimatorRules.h"
#include "game/model/rules/ContentCheck.h"
#include "game/model/rules/EffectRules.h"
#include "game/model/rules/FishKindRules.h"
#include "game/model/rules/FishingRules.h"
#include "game/model/rules/GameSceneRules.h"
#include "game/model/rules/LadderRules.h"
#include "game/model/rules/LevelRules.h"
#include "game/model/rules/SceneGlueRules.h"
#include "game/model/rules/UpgradeRules.h"
#include "platform/content/AssetDatabase.h"

namespace {

template <class Rules>
void Run(ContentCheck& check) {
    Rules(check).Check();
}

// In the order they run, which is the order of the problems they report. A rule may read
// what the rules above it left in the ContentCheck: the game scene's GameStat, its fish
// kinds, the levels already checked.
constexpr void (*kRules[])(ContentCheck&) = {
    Run<LadderRules>,     // ResourcesData: the fisherman ladder
    Run<ValueRules>,      // FishData and UpgradeData: weights, money, prices
    Run<FishingRules>,    // ResourcesData: the rods (the spots' places come with LevelRules)
    Run<AnimatorRules>,   // controllers, and their tracks' paths in templates and scenes
    Run<SceneGlueRules>,  // handlers and the AdManager in templates and scenes
    Run<GameSceneRules>,  // the game scene's GameStat, found for the rules below
    Run<UpgradeRules>,    // the game scene's upgrade buttons against the upgrade kinds
    Run<EffectRules>,     // the GameStat's tap, catch and merge effects
    Run<FishKindRules>,   // the GameStat's fish kinds and their FishData templates
    Run<LevelRules>,      // the levels, their stages, spots, locks and nets
};

}  // namespace

ContentReport CheckContent(const std::string& contentRoot) {
    GameLayers::Define();
    AssetDatabase::SetContentRoot(contentRoot);
    ContentReport report = AssetDatabase::LoadAll();
    // The temporary ContentRules writes through a reference into the local report, so the load's
    // problems and the rules' problems come back together.
    ContentRules(report).CheckAll();
    return report;
}

ContentRules::ContentRules(ContentReport& report) : report(report) {}

void ContentRules::CheckAll() {
    {
        ContentCheck check(report);
        for (auto* rule : kRules) rule(check);
    }
    // Loads made by the rules report to the asset database; the same problem is kept once.
    report.Append(AssetDatabase::Report());
}

std::string ContentRules::WeightFault(float weight) {
    return ValueRules::WeightFault(weight);
}

std::string ContentRules::MoneyFault(double value) {
    return ContentCheck::MoneyFault(value);
}
