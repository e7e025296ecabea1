// FishKindRules: the GameStat's fish kinds and their FishData templates.
#include "game/model/rules/FishKindRules.h"

#include <string>

#include "framework/EntityComponent.h"
#include "game/model/FishData.h"
#include "game/model/FishShadowComponent.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/rules/ContentCheck.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/JsonPointer.h"

// Walks the GameStat's fishDatas in order, checks each entry's kind and then the templates of the
// FishData it names. It reads the fields found by GameSceneRules and fills the shared set of fish
// kinds, so it must run between that rule and the rules that read the set. A missing or non-array
// list ends the check without a problem.
void FishKindRules::Check() {
    if (!check.gameStat.holder) return;
    const ContentCheck::Json& stat = check.gameStat.fields;
    auto fishDatas = stat.find("fishDatas");
    if (fishDatas == stat.end() || !fishDatas->is_array()) return;
    for (std::size_t i = 0; i < fishDatas->size(); ++i) CheckEntry((*fishDatas)[i], i);
}

void FishKindRules::CheckEntry(const nlohmann::ordered_json& entry, std::size_t i) {
    const ContentCheck::SceneStat& stat = check.gameStat;
    const std::string at = JsonPointer::Index("/gameStat/fishDatas", i);
    // An entry without "fishType" counts as 0, the first kind, so two entries that both leave it
    // out are reported as duplicates if both have data.
    const int number = entry.value("fishType", 0);
    const auto kind = static_cast<FishType>(number);
    if (std::string fault = ContentCheck::FishKindFault(number); !fault.empty()) {
        check.Problem(stat.Where(at + "/fishType"), fault);
        return;
    }
    auto data = entry.find("fishData");
    // This comes before the duplicate test, so an entry without data does not claim its kind: a
    // later entry of the same kind that has data is still accepted.
    if (data == entry.end() || !data->is_object() || !data->contains("asset")) {
        if (i == 0)
            check.Problem(
                stat.Where(at + "/fishData"),
                "the first entry has no FishData: the tutorial's first catch is its fish");
        return;
    }
    if (check.fishKinds.count(kind)) {
        check.Problem(stat.Where(at + "/fishType"),
                      "fish kind " + ContentCheck::KindName(kind) +
                          " is listed twice: only its first FishData is used");
        return;
    }
    // The kind is recorded before its asset is loaded, so a FishData that fails to load or has bad
    // templates still counts as found, and later rules do not report the kind as missing too.
    check.fishKinds.insert(kind);
    if (auto* fish = AssetDatabase::Load<FishData>((*data)["asset"].get<std::string>()))
        CheckFishData(*fish, kind, stat.Where(at + "/fishType"));
}

// Faults of the templates are reported in the FishData's own file. A kind mismatch goes to `at`,
// the listing entry, because it lies between the two: an entry with number 1 whose caught fish
// carries number 2 is reported as listed as type2 but counting as type3.
void FishKindRules::CheckFishData(const FishData& fish, FishType kind,
                                  const ContentSource::Location& at) {
    const std::string key = fish.path();
    const std::string kindName = ContentCheck::KindName(kind);
    if (!fish.getFishEffectPrefab) {
        check.Problem(
            key, "/getFishEffectPrefab",
            "no caught-fish template: a catch of " + kindName + " would show and pay nothing");
    } else if (auto* effect =
                   ContentCheck::Find<GetFishEffectComponent>(fish.getFishEffectPrefab)) {
        if (effect->fishType != kind)
            check.Problem(at, "\"" + key + "\" is listed as " + kindName +
                                  ", but its caught fish " +
                                  ContentCheck::TemplateName(fish.getFishEffectPrefab) +
                                  " counts as " + ContentCheck::KindName(effect->fishType));
    } else {
        check.Problem(key, "/getFishEffectPrefab",
                      "template " + ContentCheck::TemplateName(fish.getFishEffectPrefab) +
                          " has no GetFishEffectComponent");
    }
    // Checked whatever the caught fish gave, so one run can report both templates of a kind.
    if (!fish.fishShadowPrefab)
        check.Problem(key, "/fishShadowPrefab",
                      "no shadow template: " + kindName + " would never swim in the water");
    else if (!ContentCheck::Find<FishShadowComponent>(fish.fishShadowPrefab))
        check.Problem(key, "/fishShadowPrefab",
                      "template " + ContentCheck::TemplateName(fish.fishShadowPrefab) +
                          " has no FishShadowComponent");
}
