// ContentRules: the content check's entry point, the fisherman ladder, the numbers of the
// data assets and the game scene's GameStat with the fish kinds it lists.
#include "game/model/ContentRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "framework/EntityComponent.h"
#include "framework/services/LifeTimeComponent.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishData.h"
#include "game/model/FishShadowComponent.h"
#include "game/model/GameLayers.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/Level.h"
#include "game/model/MergeableType.h"
#include "game/model/MoneyEffectComponent.h"
#include "game/model/ResourcesData.h"
#include "game/model/TapEffectComponent.h"
#include "game/model/UpgradeData.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/JsonPointer.h"
#include "platform/reflection/FieldDumper.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

// Loads a content folder and gathers the broken game rules in one ContentReport. CheckContent
// prepares the layers and the asset database, then CheckAll runs the groups of checks, which hand
// their findings to the two Problem overloads. CheckScene rebuilds the game scene, dumps its
// GameStat to JSON and uses a ContentLocator to turn what it finds there into file positions. It
// collects the fish kinds before it checks the levels, since CheckLevel takes them. CheckScene and
// the last loop of CheckAll both consult checkedLevels before checking a level.
template <class T>
T* FindComponent(const Corvel::EntityComponent* entity) {
    if (!entity) return nullptr;
    // The first match in list order wins. An empty slot is harmless, since dynamic_cast of null is
    // null.
    for (const auto& component : entity->components)
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    return nullptr;
}

// The result carries its own quotes, so messages insert it bare. An object without a template path
// is shown by its name, and a missing one as none.
std::string TemplateName(const Corvel::EntityComponent* entity) {
    if (!entity || !entity->sceneObject()) return "none";
    std::string path = AssetDatabase::TemplatePathOf(*entity->sceneObject());
    return path.empty() ? "object \"" + entity->sceneObject()->name + "\"" : "\"" + path + "\"";
}

std::string AssetName(const DataAsset* asset) {
    return asset ? "\"" + asset->path() + "\"" : "none";
}

// %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5", 1234567 gives
// "1.23457e+06". The longest such text fits well within the 32 characters.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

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

void ContentRules::Problem(const ContentSource::Location& at, std::string message) {
    report.Add(at.file, at.pointer, std::move(message));
}

// For problems known by asset key instead of by a located object. The key is turned into the file
// name to show here, so callers pass the bare key.
void ContentRules::Problem(const std::string& key, const std::string& pointer,
                           std::string message) {
    report.Add(AssetDatabase::Root().ShownFileOf(key), pointer, std::move(message));
}

// Counts from 1, so enum value 0 reads "type1". The range message in CheckScene prints the raw
// number instead, which counts from 0.
std::string ContentRules::KindName(FishType kind) {
    return "type" + std::to_string(static_cast<int>(kind) + 1);
}

// Climbs from the object towards top and puts each name in front: for Hat under Body under top the
// result is "Body/Hat". The name of top is left out, so asking for top itself gives "". An object
// outside top would give its path from its own root, as the climb then ends at the null parent.
std::string ContentRules::PathBelow(const SceneObject& top, const SceneObject& object) {
    std::string path;
    for (const Transform* at = &object.transform(); at && at->sceneObject() != &top;
         at = at->parent())
        path = path.empty() ? at->sceneObject()->name : at->sceneObject()->name + "/" + path;
    return path;
}

void ContentRules::CheckAll() {
    CheckLadder();
    CheckValues();
    CheckFishingTuning();
    CheckAnimators();
    CheckSceneGlue();
    // Must come before the loop below: levels listed by the scene are checked here against its
    // fish kinds, while the loop passes no kinds at all.
    CheckScene(std::string(gameScene));
    // Level templates no scene lists still get the rules that need no GameStat.
    for (const std::string& key : AssetDatabase::AllKeys()) {
        if (checkedLevels.count(key)) continue;
        const ContentSource* source = AssetDatabase::Source(key);
        if (!source || source->kind() != ContentSource::Kind::Template) continue;
        SceneObject* object = AssetDatabase::LoadTemplate(key);
        if (object && object->GetComponent<Level>()) CheckLevel(key, nullptr, "");
    }
    // Loads made by the rules report to the asset database; the same problem is kept once.
    report.Append(AssetDatabase::Report());
}

// Level i is described twice, by characterPrefabs[i] and mergeableTypes[i], and the nextPrefab of
// each type links it to the template one level up. With templates A, B and C, type 0 must name B,
// type 1 must name C and type 2 must name nothing.
void ContentRules::CheckLadder() {
    const std::string key(resourcesData);
    auto* data = AssetDatabase::Load<ResourcesData>(key);
    if (!data) return;  // the asset database has said why
    const auto& prefabs = data->characterPrefabs;
    const auto& types = data->mergeableTypes;
    const std::size_t n = prefabs.size(), m = types.size();
    if (n == 0 && m == 0) {
        Problem(key, "/characterPrefabs",
                "lists no fisherman levels: a bought fisherman is "
                "characterPrefabs[0]");
        return;
    }
    if (n != m)
        Problem(key, "/mergeableTypes",
                std::to_string(n) + " fisherman templates but " + std::to_string(m) +
                    " levels: characterPrefabs and mergeableTypes list the same levels in order");

    // Runs to the end of the longer list, so surplus entries are checked too. With three templates
    // and two types, i = 2 still tests that the template has a CharacterComponent, but skips the
    // type comparison and all that follows.
    for (std::size_t i = 0; i < std::max(n, m); ++i) {
        const std::string index = std::to_string(i);
        const MergeableType* type = i < m ? types[i] : nullptr;
        if (i < n) {
            const std::string at = JsonPointer::Index("/characterPrefabs", i);
            const Corvel::EntityComponent* prefab = prefabs[i];
            const auto* character = FindComponent<CharacterComponent>(prefab);
            if (!prefab)
                Problem(key, at, "fisherman level " + index + " has no template");
            else if (!character)
                Problem(key, at, "template " + TemplateName(prefab) + " has no CharacterComponent");
            else if (i < m && character->characterType != type)
                Problem(key, at,
                        "template " + TemplateName(prefab) + " is of level " +
                            AssetName(character->characterType) + ", but mergeableTypes[" + index +
                            "] is " + AssetName(type));
        }
        if (i >= m) continue;
        const std::string at = JsonPointer::Index("/mergeableTypes", i);
        if (!type) {
            Problem(key, at, "fisherman level " + index + " has no MergeableType");
            continue;
        }
        // A repeated type is found at its first index: in [A, B, A], i = 2 finds 0 and is
        // reported. Its nextPrefab is not judged again, because one value cannot fit two levels
        // and was already compared at the first.
        auto first = std::find(types.begin(), types.end(), type);
        if (static_cast<std::size_t>(first - types.begin()) != i) {
            Problem(key, at,
                    AssetName(type) + " is already level " + std::to_string(first - types.begin()) +
                        ": a fisherman's level is the index of his MergeableType");
            continue;
        }
        // Null here means either that there is no higher template or that its slot is empty, so
        // the branches below test the index and not this pointer. An empty slot is reported on the
        // next turn of the loop.
        const Corvel::EntityComponent* next = i + 1 < n ? prefabs[i + 1] : nullptr;
        if (i + 1 >= n && type->nextPrefab)
            Problem(type->path(), "/nextPrefab",
                    "the top level must not merge (nextPrefab null), but it merges into " +
                        TemplateName(type->nextPrefab));
        else if (i + 1 < n && type->nextPrefab != next)
            Problem(type->path(), "/nextPrefab",
                    "level " + index + " merges into " + TemplateName(type->nextPrefab) +
                        ", but the next level's template is " + TemplateName(next) +
                        " (ResourcesData characterPrefabs[" + std::to_string(i + 1) + "])");
    }
}

std::string ContentRules::WeightFault(float weight) {
    // Written so that NaN fails both tests.
    if (!(weight > 0.0f))
        return "weight " + Number(weight) +
               ": a fish must weigh more than 0, its weight divides "
               "the rod's pull";
    // Exactly the limit is accepted. Positive infinity passes the first test and is caught by this
    // one.
    if (!(weight <= maxFishWeight))
        return "weight " + Number(weight) + " is above the limit of " + Number(maxFishWeight);
    return {};
}

std::string ContentRules::MoneyFault(double value) {
    // Must come before the sign test: NaN compares false with 0 and would otherwise pass as a
    // valid amount.
    if (!std::isfinite(value)) return Number(value) + " is not a number of money";
    if (value < 0.0) return Number(value) + " is negative";
    return {};
}

void ContentRules::CheckMoney(const ContentSource::Location& at, const std::string& what,
                              double value) {
    if (std::string fault = MoneyFault(value); !fault.empty())
        Problem(at, what + " " + fault + ": money and prices are 0 or more");
}

void ContentRules::CheckValues() {
    for (const std::string& key : AssetDatabase::AllKeys()) {
        const ContentSource* source = AssetDatabase::Source(key);
        if (!source || source->kind() != ContentSource::Kind::DataAsset) continue;
        DataAsset* asset = AssetDatabase::LoadAsset(key);
        // An asset that failed to load is null, and so are both casts, so it is passed over here
        // without a second problem.
        if (auto* fish = dynamic_cast<FishData*>(asset)) CheckFishValues(*fish);
        if (auto* upgrade = dynamic_cast<UpgradeData*>(asset)) CheckUpgradeValues(*upgrade);
    }
}

void ContentRules::CheckFishValues(const FishData& fish) {
    const std::string file = AssetDatabase::Root().ShownFileOf(fish.path());
    if (std::string fault = WeightFault(fish.weight); !fault.empty())
        Problem({file, "/weight"}, fault);
    CheckMoney({file, "/money"}, "a catch's money", fish.money);
}

void ContentRules::CheckUpgradeValues(const UpgradeData& upgrade) {
    const std::string file = AssetDatabase::Root().ShownFileOf(upgrade.path());
    CheckMoney({file, "/initMoney"}, "the first price", upgrade.initMoney);
    CheckMoney({file, "/currentMoney"}, "the price", upgrade.currentMoney);
    for (std::size_t i = 0; i < upgrade.consumeDatas.size(); ++i) {
        const ConsumeData& step = upgrade.consumeDatas[i];
        const std::string at = JsonPointer::Index("/consumeDatas", i);
        // A curve step is judged by the values of its keys, and its applyNumber is not looked at.
        // The pointer then leads to the single key, such as /consumeDatas/2/curve/keys/0/value.
        if (step.applyType != ApplyType::Curve) {
            CheckMoney({file, at + "/applyNumber"}, "a price growth step", step.applyNumber);
            continue;
        }
        const auto& keys = step.curve.keys;
        for (std::size_t k = 0; k < keys.size(); ++k)
            CheckMoney({file, JsonPointer::Index(at + "/curve/keys", k) + "/value"},
                       "a price growth step", keys[k].value);
    }
}

bool ContentRules::CheckScene(const std::string& sceneKey) {
    ContentRoot::Status status;
    const ContentSource* source = AssetDatabase::Source(sceneKey, &status);
    // Only a missing file is reported here. Any other null source returns quietly below, as the
    // load has already reported it.
    if (status == ContentRoot::Status::Missing) {
        Problem(sceneKey, "", "the game scene is missing: the game starts by building it");
        return false;
    }
    if (!source) return false;
    if (source->kind() != ContentSource::Kind::Scene) {
        Problem(sceneKey, "", "the game scene is not a scene file ({\"objects\": [...]})");
        return false;
    }

    // Built again, never woken, to read its GameStat with every reference resolved.
    ContentReport scratch;  // the load of every file has reported its own problems
    // Local to this call, so holder, roots and the addresses stored in locator must not be kept
    // after it returns.
    Scene scene(sceneKey);
    scene.isTemplateStore = true;
    ContentLoader loader(*source, scratch);
    std::vector<SceneObject*> roots = loader.BuildSceneObjects(scene);
    // Objects are built first and their fields filled afterwards, so this has to precede the dumps
    // below, which read those fields.
    loader.FillFields();
    ContentLocator locator;
    locator.AddScene(*source, roots);

    const Behaviour* holder = nullptr;
    ContentLoader::Json stat;
    // Whether a type has the field is known from its first object: the others of that
    // type are not dumped again.
    std::set<const RegisteredType*> without;
    for (const auto& object : scene.Objects()) {
        for (const auto& behaviour : object->Behaviours()) {
            const RegisteredType* type = TypeRegistry::Of(*behaviour);
            if (!type || without.count(type)) continue;
            // The cast to void gives the address of the complete object, which is what its
            // registered type describes. A Behaviour pointer may point inside that object when the
            // class has several bases.
            ContentLoader::Json fields =
                FieldDumper::DumpObject(dynamic_cast<const void*>(behaviour.get()), *type);
            auto it = fields.find("gameStat");
            // The GameStat is recognised by the field name, whatever type holds it. A type is
            // ruled out only when the field is absent: if it is there but not an object, another
            // instance of the type may still hold one.
            if (it == fields.end()) {
                without.insert(type);
            } else if (it->is_object()) {
                holder = behaviour.get();
                stat = std::move(*it);
                break;
            }
        }
        // The break above leaves only the inner loop. Stopping here makes the first holder in
        // scene order the one that counts.
        if (holder) break;
    }
    if (!holder) {
        Problem(sceneKey, "", "no behaviour of the game scene holds the GameStat (\"gameStat\")");
        return false;
    }

    for (const char* field : {"currentMoney", "incomeUpInterval"})
        if (auto it = stat.find(field); it != stat.end() && it->is_number())
            CheckMoney(locator.Where(holder, std::string("/gameStat/") + field),
                       std::string("GameStat.") + field, it->get<double>());

    CheckEffects(locator, holder, stat);

    std::set<FishType> kinds;
    // On a missing member, operator[] adds a null, so is_array in the loop condition is false and
    // no entry is read.
    const auto& fishDatas = stat["fishDatas"];
    for (std::size_t i = 0; fishDatas.is_array() && i < fishDatas.size(); ++i) {
        const auto& entry = fishDatas[i];
        const std::string at = JsonPointer::Index("/gameStat/fishDatas", i);
        // An entry without the field counts as kind 0. The number is kept as an int so the range
        // test and its message use the raw value: with five kinds, 5 is rejected as outside 0 to
        // 4.
        const int number = entry.value("fishType", 0);
        const auto kind = static_cast<FishType>(number);
        if (number < 0 || number >= EnumValueCount(FishType{})) {
            Problem(locator.Where(holder, at + "/fishType"),
                    std::to_string(number) + " is not a fish kind (0 to " +
                        std::to_string(EnumValueCount(FishType{}) - 1) + ")");
            continue;
        }
        const auto& data = entry["fishData"];
        if (!data.is_object() || !data.contains("asset")) {
            // A kind without data is skipped where fish are drawn, but the tutorial's
            // first fisherman always catches the first entry's fish.
            if (i == 0)
                Problem(locator.Where(holder, at + "/fishData"),
                        "the first entry has no FishData: the tutorial's first catch is its fish");
            continue;
        }
        // Only kinds that came with data are in the set. An entry without data therefore doesn't
        // block a later entry of the same kind, which is then accepted as the first.
        if (kinds.count(kind)) {
            Problem(locator.Where(holder, at + "/fishType"),
                    "fish kind " + KindName(kind) +
                        " is listed twice: only its first FishData is used");
            continue;
        }
        // Added before the asset is loaded, so a FishData that fails to load still counts as
        // listed and CheckLevel doesn't see its kind as absent.
        kinds.insert(kind);
        if (auto* fish = AssetDatabase::Load<FishData>(data["asset"].get<std::string>()))
            CheckFishData(*fish, kind, locator.Where(holder, at + "/fishType"));
    }

    // ordered_json keeps its members in a vector, so adding a missing "levels" here can move the
    // others. The fishDatas reference must not be used from this point on.
    const auto& levels = stat["levels"];
    if (!levels.is_array() || levels.empty())
        Problem(locator.Where(holder, "/gameStat/levels"),
                "GameStat lists no levels: there is "
                "nothing to play");
    const std::string sceneFile = AssetDatabase::Root().ShownFileOf(sceneKey);
    std::vector<std::string> played;
    // An empty or wrong list was reported above without returning, so the array test is repeated
    // here.
    for (std::size_t i = 0; levels.is_array() && i < levels.size(); ++i) {
        const auto& level = levels[i];
        if (!level.is_object() || !level.contains("template")) continue;
        const std::string key = level["template"].get<std::string>();
        SceneObject* object = AssetDatabase::LoadTemplate(key);
        if (!object || !object->GetComponent<Level>()) continue;
        if (!checkedLevels.count(key)) CheckLevel(key, &kinds, sceneFile);
        // Added even when the level was checked before, because the comparison of IDs needs the
        // whole list in playing order, not just the newly checked levels.
        played.push_back(key);
    }
    CheckIdsAcrossLevels(played);
    return true;
}

// Each effect must be what its system animates, and must end: one that never ends would be
// left behind by every tap, catch or merge. An effect left out is simply not shown.
void ContentRules::CheckEffects(const ContentLocator& locator, const Behaviour* holder,
                                const ContentLoader::Json& stat) {
    struct Effect {
        const char* field;
        const char* what;
        bool ripple, moneyText;
    };
    // The flags pick the component required besides the LifeTimeComponent. The merge burst sets
    // neither, so it needs only an EntityComponent with a lifetime.
    for (const Effect& effect : {Effect{"tapEffectPrefab", "a tap's ripple", true, false},
                                 Effect{"moneyEffectPrefab", "a catch's money text", false, true},
                                 Effect{"mergeEffectPrefab", "a merge's burst", false, false}}) {
        auto it = stat.find(effect.field);
        if (it == stat.end() || !it->is_object() || !it->contains("template")) continue;
        const std::string key = (*it)["template"].get<std::string>();
        SceneObject* object = AssetDatabase::LoadTemplate(key);
        if (!object) continue;  // the asset database has said why
        const auto* entity = object->GetComponent<Corvel::EntityComponent>();
        const auto at = locator.Where(holder, std::string("/gameStat/") + effect.field);
        const std::string name = "template \"" + key + "\"";
        if (!entity) {
            Problem(at, name + " has no EntityComponent: " + effect.what + " cannot be spawned");
            // Without an entity the searches below would all return null and report the same cause
            // again.
            continue;
        }
        if (effect.ripple && !FindComponent<TapEffectComponent>(entity))
            Problem(at, name + " has no TapEffectComponent: a tap would show no ripple");
        if (effect.moneyText && !FindComponent<MoneyEffectComponent>(entity))
            Problem(at, name + " has no MoneyEffectComponent: a catch would show no money text");
        if (!FindComponent<Corvel::LifeTimeComponent>(entity))
            Problem(at,
                    name + " has no LifeTimeComponent: " + effect.what + " would never go away");
    }
}

// Problems go to the file that can fix them. A missing or unsuitable template is the fault of the
// fish asset, while a kind mismatch is placed at the scene's entry, passed in as at.
void ContentRules::CheckFishData(const FishData& fish, FishType kind,
                                 const ContentSource::Location& at) {
    const std::string key = fish.path();
    if (!fish.getFishEffectPrefab) {
        Problem(key, "/getFishEffectPrefab",
                "no caught-fish template: a catch of " + KindName(kind) +
                    " would show and pay nothing");
    } else if (auto* effect = FindComponent<GetFishEffectComponent>(fish.getFishEffectPrefab)) {
        // The kind is stated twice, in the scene's list and on the caught fish. An entry of
        // fishType 2 whose effect holds 1 is reported as listed as type3 but counting as type2.
        if (effect->fishType != kind)
            Problem(at, "\"" + key + "\" is listed as " + KindName(kind) +
                            ", but its caught fish " + TemplateName(fish.getFishEffectPrefab) +
                            " counts as " + KindName(effect->fishType));
    } else {
        Problem(key, "/getFishEffectPrefab",
                "template " + TemplateName(fish.getFishEffectPrefab) +
                    " has no GetFishEffectComponent");
    }
    // Separate from the chain above, so a fish with both templates wrong gets both problems in one
    // run.
    if (!fish.fishShadowPrefab)
        Problem(key, "/fishShadowPrefab",
                "no shadow template: " + KindName(kind) + " would never swim in the water");
    else if (!FindComponent<FishShadowComponent>(fish.fishShadowPrefab))
        Problem(key, "/fishShadowPrefab",
                "template " + TemplateName(fish.fishShadowPrefab) + " has no FishShadowComponent");
}
