// LevelRules: the level templates, their stages and spots, and IDs across the played levels.
#include "game/model/rules/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/EntityComponent.h"
#include "game/model/BigRodFishingComponent.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/Level.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/RodFishingComponent.h"
#include "game/model/Stage.h"
#include "game/model/rules/ContentCheck.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/JsonPointer.h"
#include "platform/scene/SceneObject.h"

// Checks level templates in two passes, first those the GameStat lists and then the remaining
// templates that carry a Level, with checkedLevels keeping a template from being checked twice.
// CheckLevel opens a template into an OpenLevel, which holds the locator and the stages found, and
// hands it from step to step. CheckSpots has to run before CheckStageFish, because it collects the
// stages where rods are used. Once the listed levels are done, their stage and spot IDs are
// compared with each other.
std::string LevelRules::OpenLevel::Name(const SceneObject* object) const {
    return "\"" + (object ? ContentCheck::PathBelow(top, *object) : std::string("?")) + "\"";
}

// The comparison is by pointer, so a stage is listed when this very object is in the list. A null
// argument would match an empty entry, which is why CheckStages tests a neighbour for null before
// asking.
bool LevelRules::OpenLevel::Lists(const Stage* stage) const {
    return std::find(level.stages.begin(), level.stages.end(), stage) != level.stages.end();
}

// The listed levels go first because that pass knows the fish kinds. In the other order they would
// already be in checkedLevels and would be skipped when the kinds are at hand. Without a GameStat
// holder, the second pass takes the listed levels too, with no fish kinds to compare.
void LevelRules::Check() {
    if (check.gameStat.holder) CheckPlayedLevels();
    CheckUnlistedLevels();
}

void LevelRules::CheckPlayedLevels() {
    const ContentCheck::SceneStat& stat = check.gameStat;
    auto levels = stat.fields.find("levels");
    // `listed` guards each later use of the iterator, which must not be dereferenced when the
    // field is absent. A missing field, a value that is no array and an empty array all end in the
    // same problem.
    const bool listed = levels != stat.fields.end() && levels->is_array();
    if (!listed || levels->empty())
        check.Problem(stat.Where("/gameStat/levels"),
                      "GameStat lists no levels: there is "
                      "nothing to play");
    std::vector<std::string> played;
    for (std::size_t i = 0; listed && i < levels->size(); ++i) {
        const auto& level = (*levels)[i];
        // An entry with no template to name is passed over without a problem, and so is a key
        // whose template does not load or has no Level.
        if (!level.is_object() || !level.contains("template")) continue;
        const std::string key = level["template"].get<std::string>();
        SceneObject* object = AssetDatabase::LoadTemplate(key);
        if (!object || !object->GetComponent<Level>()) continue;
        if (!check.checkedLevels.count(key)) CheckLevel(key, &check.fishKinds, stat.file);
        // The key is added even if CheckLevel was skipped for it, so a level checked earlier still
        // takes part in the ID comparison. A level listed twice lands here twice, and
        // CheckIdsAcrossLevels drops the repeat.
        played.push_back(key);
    }
    CheckIdsAcrossLevels(played);
}

void LevelRules::CheckUnlistedLevels() {
    for (const std::string& key : AssetDatabase::AllKeys()) {
        if (check.checkedLevels.count(key)) continue;
        const ContentSource* source = AssetDatabase::Source(key);
        // The kind is tested before LoadTemplate, so that assets of other kinds are not loaded as
        // templates.
        if (!source || source->kind() != ContentSource::Kind::Template) continue;
        SceneObject* object = AssetDatabase::LoadTemplate(key);
        // A null set of fish kinds turns off the test that a kind has data. The range of the kind
        // and the other rules still apply.
        if (object && object->GetComponent<Level>()) CheckLevel(key, nullptr, "");
    }
}

void LevelRules::CheckLevel(const std::string& key, const std::set<FishType>* fishKinds,
                            const std::string& fishKindsFile) {
    // The key is recorded before the template is known to be usable, so a key that fails below is
    // not tried again by CheckUnlistedLevels.
    check.checkedLevels.insert(key);
    SceneObject* top = AssetDatabase::LoadTemplate(key);
    const Level* level = top ? top->GetComponent<Level>() : nullptr;
    // `source` stays null if the template or its Level is missing, so the one test below covers
    // those cases as well as a missing source.
    const ContentSource* source = level ? AssetDatabase::Source(key) : nullptr;
    if (!source) return;
    // The first two members are references into the loaded template. The three empty ones are
    // filled on the way: `at` and `stages` just below, `rodStages` in CheckSpots.
    OpenLevel open{*top, *level, {}, {}, {}};
    open.at.AddTemplate(*source, *top);
    top->GetComponentsInChildren<Stage>(open.stages, true);

    CheckStart(open);
    CheckStages(open);
    CheckSpots(open);
    CheckStageFish(open, fishKinds, fishKindsFile);
}

// Where the level opens, and the lock the tutorial's last step points at and ends on.
void LevelRules::CheckStart(const OpenLevel& open) {
    const Level& level = open.level;
    if (!level.initStage)
        check.Problem(open.at.Where(&level, "/initStage"),
                      "the level has no initStage: the game opens on it");
    // From here on the rules concern the tutorial alone; another level may leave initLockObject
    // null.
    if (!level.isTutorial) return;
    const SceneObject* lockObject = level.initLockObject;
    // `entity` is null both without a lock object and for an object with no EntityComponent.
    // Testing lockObject first gives a missing lock its own message.
    const auto* entity = lockObject ? lockObject->GetComponent<Corvel::EntityComponent>() : nullptr;
    if (!lockObject)
        check.Problem(
            open.at.Where(&level, "/initLockObject"),
            "the tutorial level has no initLockObject: its last step points at that lock");
    else if (!ContentCheck::Find<ObjectLockComponent>(entity))
        check.Problem(open.at.Where(&level, "/initLockObject"),
                      open.Name(lockObject) +
                          " has no ObjectLockComponent: the tutorial's last step unlocks it");
}

void LevelRules::CheckStages(const OpenLevel& open) {
    const Level& level = open.level;
    for (std::size_t i = 0; i < level.stages.size(); ++i)
        if (!level.stages[i])
            check.Problem(open.at.Where(&level, JsonPointer::Index("/stages", i)),
                          "an empty entry in the level's stages");
    std::map<int, Stage*> stageIds;
    // This loop walks the stages found in the template, not the level's list, since a stage left
    // out of the list could not be noticed from the list itself.
    for (Stage* stage : open.stages) {
        // emplace leaves an existing entry alone, so the first stage keeps the ID. If three stages
        // have ID 4, the second and the third are each reported against the first.
        auto [first, fresh] = stageIds.emplace(stage->ID, stage);
        if (!fresh)
            check.Problem(open.at.Where(stage, "/ID"), "stage ID " + std::to_string(stage->ID) +
                                                           " is already used by " +
                                                           open.Name(first->second->sceneObject()));
        // The problem is placed at the level's list rather than at the stage, because the list is
        // where the entry has to be added.
        if (!open.Lists(stage))
            check.Problem(open.at.Where(&level, "/stages"),
                          "stage " + open.Name(stage->sceneObject()) +
                              " is not listed, so it never opens and is never saved");
        // An area button travels to a neighbour: one outside the level's stages would take
        // the camera to an area that never opens and has no record.
        for (const auto& [side, neighbour] :
             {std::pair{"leftStage", stage->leftStage}, std::pair{"rightStage", stage->rightStage}})
            if (neighbour && !open.Lists(neighbour))
                check.Problem(open.at.Where(stage, std::string("/") + side),
                              "the neighbour " + open.Name(neighbour->sceneObject()) +
                                  " is not one of the level's stages: its area button leads "
                                  "nowhere");
    }
}

// Each fishing spot in turn: its own place in the level, then the rules of its parts.
void LevelRules::CheckSpots(OpenLevel& open) {
    std::vector<Corvel::EntityComponent*> entities;
    open.top.GetComponentsInChildren<Corvel::EntityComponent>(entities, true);
    // The map outlives the loop's single steps, so each spot is compared with the spots before it
    // in this level.
    std::map<int, const Corvel::EntityComponent*> spotIds;
    for (const Corvel::EntityComponent* entity : entities) {
        const auto* spot = ContentCheck::Find<FishingSpotComponent>(entity);
        if (!spot) continue;
        CheckSpotPlace(open, *entity, spotIds);
        if (const auto* lock = ContentCheck::Find<ObjectLockComponent>(entity))
            locks.CheckLock(open.at, *lock);
        // The pointer is null for a spot without a big rod and is passed on to CheckSpot as such.
        // It is kept because the test below needs it again.
        const auto* bigRod = ContentCheck::Find<BigRodFishingComponent>(entity);
        fishing.CheckSpot(open.at, *spot, bigRod);
        // Rod and big-rod spots both make their stage one that needs fish; a spot with neither,
        // such as a net alone, does not. existStage may be null or repeated here without effect,
        // as CheckStageFish merely searches the list for stages it already holds.
        if (bigRod || ContentCheck::Find<RodFishingComponent>(entity))
            open.rodStages.push_back(spot->existStage);
        if (const auto* net = ContentCheck::Find<NetFishingComponent>(entity))
            nets.CheckNet(open.at, *net);
    }
}

// A spot's ID of its own, its stage, and its place in the level's announced entities.
void LevelRules::CheckSpotPlace(const OpenLevel& open, const Corvel::EntityComponent& entity,
                                std::map<int, const Corvel::EntityComponent*>& spotIds) {
    // Dereferenced without a test: CheckSpots calls this after it has found a FishingSpotComponent
    // on the same entity.
    const auto& spot = *ContentCheck::Find<FishingSpotComponent>(&entity);
    // The map holds the entity rather than the spot, so that the message about a repeat can name
    // the object that took the ID first.
    auto [first, fresh] = spotIds.emplace(spot.ID, &entity);
    if (!fresh)
        check.Problem(open.at.Where(&spot, "/ID"), "fishing spot ID " + std::to_string(spot.ID) +
                                                       " is already used by " +
                                                       open.Name(first->second->sceneObject()));
    if (!spot.existStage)
        check.Problem(
            open.at.Where(&spot, "/existStage"),
            "the fishing spot belongs to no stage: its catches have no fish to choose from");
    const auto& announced = open.level.levelEntities;
    // levelEntities is searched for the address of the entity, not of its spot component.
    if (std::find(announced.begin(), announced.end(), &entity) == announced.end())
        check.Problem(open.at.Where(&open.level, "/levelEntities"),
                      "fishing spot " + open.Name(entity.sceneObject()) +
                          " is not listed, so the game never announces it");
}

void LevelRules::CheckStageFish(const OpenLevel& open, const std::set<FishType>* fishKinds,
                                const std::string& fishKindsFile) {
    for (const Stage* stage : open.stages) {
        CheckViewpoints(open, *stage);
        const auto& rodStages = open.rodStages;
        // An empty fish list is a problem just for a stage that appears in rodStages. Fish listed
        // by another stage are still checked in the loop below.
        const bool fishes = std::find(rodStages.begin(), rodStages.end(), stage) != rodStages.end();
        if (fishes && stage->stageFishDatas.empty())
            check.Problem(
                open.at.Where(stage, "/stageFishDatas"),
                "stage " + open.Name(stage->sceneObject()) + " has rod spots but lists no fish");
        for (std::size_t j = 0; j < stage->stageFishDatas.size(); ++j) {
            const FishType kind = stage->stageFishDatas[j].fishType;
            const std::string pointer = JsonPointer::Index("/stageFishDatas", j) + "/fishType";
            // The fault of the kind itself comes first, and a kind that has one is not looked up
            // in fishKinds, so one entry gives at most one problem.
            if (std::string fault = ContentCheck::FishKindFault(static_cast<int>(kind));
                !fault.empty())
                check.Problem(open.at.Where(stage, pointer), fault);
            else if (fishKinds && !fishKinds->count(kind))
                check.Problem(open.at.Where(stage, pointer),
                              "fish kind " + ContentCheck::KindName(kind) +
                                  " has no FishData in the GameStat.fishDatas of " + fishKindsFile);
        }
    }
}

// How far the player may zoom at each viewpoint: a magnification of the camera.
void LevelRules::CheckViewpoints(const OpenLevel& open, const Stage& stage) {
    for (std::size_t j = 0; j < stage.areaLevelInfos.size(); ++j) {
        const AreaLevelInfo& view = stage.areaLevelInfos[j];
        const std::string pointer = JsonPointer::Index("/areaLevelInfos", j);
        // Cleared if either bound is unusable, so that the two are compared only when both make
        // sense. With zoomMin 0 and zoomMax -1 there are two problems and no third about their
        // order. The isfinite test is needed because NaN and positive infinity both pass `value <=
        // 0`.
        bool positive = true;
        for (const auto& [field, value] :
             {std::pair{"zoomMin", view.zoomMin}, std::pair{"zoomMax", view.zoomMax}})
            if (!std::isfinite(value) || value <= 0.0f) {
                check.Problem(open.at.Where(&stage, pointer + "/" + field),
                              std::string(field) + " must be above 0 (it is " +
                                  ContentCheck::Decimal(value) +
                                  "): it is how many times the camera magnifies the view");
                positive = false;
            }
        // A zoomMin of 2 with a zoomMax of 1.5 is reported, while equal bounds pass and leave a
        // single zoom.
        if (positive && view.zoomMin > view.zoomMax)
            check.Problem(open.at.Where(&stage, pointer + "/zoomMin"),
                          "zoomMin " + ContentCheck::Decimal(view.zoomMin) + " is above zoomMax " +
                              ContentCheck::Decimal(view.zoomMax) +
                              ": the viewpoint leaves no zoom to choose");
    }
}

void LevelRules::CheckIdsAcrossLevels(const std::vector<std::string>& keys) {
    // ID -> the level that took it first, and the object there.
    std::map<int, std::pair<std::string, std::string>> stageOwners, spotOwners;
    std::set<std::string> seen;
    for (const std::string& key : keys) {
        // A level listed twice is one level; its own duplicates are CheckLevel's.
        if (!seen.insert(key).second) continue;
        SceneObject* top = AssetDatabase::LoadTemplate(key);
        const ContentSource* source = AssetDatabase::Source(key);
        if (!top || !source) continue;
        // Each level gets a locator of its own, and `claim` captures it by reference, so a problem
        // is placed in the level that repeats the ID, not in the one that had it first.
        ContentLocator at;
        at.AddTemplate(*source, *top);
        auto claim = [&](auto& owners, int id, const void* where, const SceneObject* object,
                         const char* what) {
            const std::string name =
                object ? ContentCheck::PathBelow(*top, *object) : std::string("?");
            // The owner is stored with its level's key, and a clash counts only if that key
            // differs. If levels A, B and C each have a stage with ID 3, A keeps it and both B and
            // C are reported against A. A repeat inside one level stays silent here, because
            // CheckStages and CheckSpotPlace report it.
            auto [first, fresh] = owners.emplace(id, std::make_pair(key, name));
            if (!fresh && first->second.first != key)
                check.Problem(at.Where(where, "/ID"),
                              std::string(what) + " ID " + std::to_string(id) +
                                  " is already used by \"" + first->second.second +
                                  "\" of level \"" + first->second.first +
                                  "\": the levels share the record's tables, keyed by ID");
        };
        std::vector<Stage*> stages;
        top->GetComponentsInChildren<Stage>(stages, true);
        for (Stage* stage : stages)
            claim(stageOwners, stage->ID, stage, stage->sceneObject(), "stage");
        // Stages and spots claim IDs in separate maps, so a stage 3 and a fishing spot 3 do not
        // clash.
        std::vector<Corvel::EntityComponent*> entities;
        top->GetComponentsInChildren<Corvel::EntityComponent>(entities, true);
        for (Corvel::EntityComponent* entity : entities)
            if (auto* spot = ContentCheck::Find<FishingSpotComponent>(entity))
                claim(spotOwners, spot->ID, spot, entity->sceneObject(), "fishing spot");
    }
}
