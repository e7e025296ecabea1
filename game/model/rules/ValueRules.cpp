// ValueRules: fish weights and money, upgrade prices and their growth.
#include "game/model/rules/ValueRules.h"

#include "game/model/FishData.h"
#include "game/model/UpgradeData.h"
#include "game/model/rules/ContentCheck.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/JsonPointer.h"

// Each asset key is filtered by its source kind, loaded, and sent by its runtime type to the fish
// or the upgrade check. Both checks turn the asset's path into a shown file name and report a
// fault against that file plus a JSON pointer to the number. No result is kept between assets; the
// findings go to the shared ContentCheck.
void ValueRules::Check() {
    for (const std::string& key : AssetDatabase::AllKeys()) {
        const ContentSource* source = AssetDatabase::Source(key);
        if (!source || source->kind() != ContentSource::Kind::DataAsset) continue;
        DataAsset* asset = AssetDatabase::LoadAsset(key);
        // A dynamic_cast of null gives null, so an asset that did not load passes both lines
        // unchecked, as does one of another type.
        if (auto* fish = dynamic_cast<FishData*>(asset)) CheckFish(*fish);
        if (auto* upgrade = dynamic_cast<UpgradeData*>(asset)) CheckUpgrade(*upgrade);
    }
}

std::string ValueRules::WeightFault(float weight) {
    // Written so that NaN fails both tests.
    if (!(weight > 0.0f))
        return "weight " + ContentCheck::Number(weight) +
               ": a fish must weigh more than 0, its weight divides "
               "the rod's pull";
    // Positive infinity passes the test above and is caught here; exactly 1000 is still allowed.
    if (!(weight <= maxFishWeight))
        return "weight " + ContentCheck::Number(weight) + " is above the limit of " +
               ContentCheck::Number(maxFishWeight);
    return {};
}

void ValueRules::CheckFish(const FishData& fish) {
    const std::string file = AssetDatabase::Root().ShownFileOf(fish.path());
    if (std::string fault = WeightFault(fish.weight); !fault.empty())
        check.Problem({file, "/weight"}, fault);
    check.CheckMoney({file, "/money"}, "a catch's money", fish.money);
}

void ValueRules::CheckUpgrade(const UpgradeData& upgrade) {
    const std::string file = AssetDatabase::Root().ShownFileOf(upgrade.path());
    check.CheckMoney({file, "/initMoney"}, "the first price", upgrade.initMoney);
    check.CheckMoney({file, "/currentMoney"}, "the price", upgrade.currentMoney);
    for (std::size_t i = 0; i < upgrade.consumeDatas.size(); ++i) {
        const ConsumeData& step = upgrade.consumeDatas[i];
        const std::string at = JsonPointer::Index("/consumeDatas", i);
        // A step of another kind than Curve is judged by its single applyNumber; a curve step by
        // its keys, and its applyNumber is not looked at.
        if (step.applyType != ApplyType::Curve) {
            check.CheckMoney({file, at + "/applyNumber"}, "a price growth step", step.applyNumber);
            continue;
        }
        // Only the key values are tested, not the curve between them, and a curve without keys
        // reports nothing.
        const auto& keys = step.curve.keys;
        for (std::size_t k = 0; k < keys.size(); ++k)
            check.CheckMoney({file, JsonPointer::Index(at + "/curve/keys", k) + "/value"},
                             "a price growth step", keys[k].value);
    }
}
