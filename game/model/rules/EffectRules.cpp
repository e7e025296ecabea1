// EffectRules: the tap, catch and merge effects of the GameStat.
#include "game/model/rules/EffectRules.h"

#include <string>

#include "framework/EntityComponent.h"
#include "framework/services/LifeTimeComponent.h"
#include "game/model/MoneyEffectComponent.h"
#include "game/model/TapEffectComponent.h"
#include "game/model/rules/ContentCheck.h"
#include "platform/content/AssetDatabase.h"
#include "platform/scene/SceneObject.h"

// Checks the three effect templates the GameStat names, using the JSON fields that GameSceneRules
// left in the shared check, so it has to run after that rule. A small table gives each effect its
// field, its wording for messages and the components it needs beyond the common ones. All three
// need an entity and a lifetime; the ripple and the money text each need one component more.
void EffectRules::Check() {
    if (!check.gameStat.holder) return;
    for (const Effect& effect : {Effect{"tapEffectPrefab", "a tap's ripple", true, false},
                                 Effect{"moneyEffectPrefab", "a catch's money text", false, true},
                                 Effect{"mergeEffectPrefab", "a merge's burst", false, false}})
        CheckEffect(effect);
}

void EffectRules::CheckEffect(const Effect& effect) {
    const ContentCheck::Json& stat = check.gameStat.fields;
    auto it = stat.find(effect.field);
    // A field that is absent, null or without a "template" member counts as an effect left out,
    // which is allowed.
    if (it == stat.end() || !it->is_object() || !it->contains("template")) return;
    const std::string key = (*it)["template"].get<std::string>();
    SceneObject* object = AssetDatabase::LoadTemplate(key);
    if (!object) return;  // the asset database has said why
    const auto* entity = object->GetComponent<Corvel::EntityComponent>();
    // Problems are placed at the GameStat's field rather than in the template's file, since the
    // template may be sound and merely the wrong one for this effect.
    const auto at = check.gameStat.Where(std::string("/gameStat/") + effect.field);
    const std::string name = "template \"" + key + "\"";
    // Stops here because the checks below search the entity's components; without an entity they
    // would repeat the same fault as missing components.
    if (!entity) {
        check.Problem(at, name + " has no EntityComponent: " + effect.what + " cannot be spawned");
        return;
    }
    // These checks are independent, so one template can be reported for its missing animation
    // component and its missing lifetime together.
    if (effect.ripple && !ContentCheck::Find<TapEffectComponent>(entity))
        check.Problem(at, name + " has no TapEffectComponent: a tap would show no ripple");
    if (effect.moneyText && !ContentCheck::Find<MoneyEffectComponent>(entity))
        check.Problem(at, name + " has no MoneyEffectComponent: a catch would show no money text");
    if (!ContentCheck::Find<Corvel::LifeTimeComponent>(entity))
        check.Problem(at,
                      name + " has no LifeTimeComponent: " + effect.what + " would never go away");
}
