// ContentRules over one level template: IDs, stages, spots and their fish.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "framework/EntityComponent.h"
#include "framework/services/SplineMeshComponent.h"
#include "game/model/BigRodFishingComponent.h"
#include "game/model/ContentRules.h"
#include "game/model/FishingNet.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/Level.h"
#include "game/model/LockType.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/RodFishingComponent.h"
#include "game/model/Stage.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/JsonPointer.h"
#include "platform/scene/SceneObject.h"

namespace {

// Walks the entity's component list and returns the first one that casts to T, so a class derived
// from T matches too. An empty slot casts to null and is passed over. The result points into the
// entity, which keeps ownership.
template <class T>
T* FindComponent(const Corvel::EntityComponent& entity) {
    // The list is tried in order, so with two matching components the earlier one is used by every
    // rule below.
    for (const auto& component : entity.components)
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    return nullptr;
}

// Lengths are authored with a few decimals; a path whose total is off by more than this
// leaves the net short of the shore or running past it.
constexpr float kPathTolerance = 0.01f;

// Rounds to two decimals for messages only: 5.5 reads "5.50", and 0.004 reads "0.00". A very large
// float is cut to fit the buffer rather than written past it.
std::string Decimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace

// Works in three passes: the level's own fields, then its stages, then its spots, with a last walk
// over the stages for zoom and fish. That last walk needs the list of stages with rod spots, which
// the spot pass fills, so the order matters. A null fishKinds means the kinds with data are not
// known, and only the range of each fish number is then checked.
void ContentRules::CheckLevel(const std::string& key, const std::set<FishType>* fishKinds,
                              const std::string& fishKindsFile) {
    // The key is recorded before any early return, so a level that cannot be loaded still counts
    // as checked.
    checkedLevels.insert(key);
    SceneObject* top = AssetDatabase::LoadTemplate(key);
    Level* level = top ? top->GetComponent<Level>() : nullptr;
    // A template that does not load, or whose top object has no Level, ends the check here without
    // a problem being added.
    if (!level) return;
    const ContentSource* source = AssetDatabase::Source(key);
    if (!source) return;
    ContentLocator at;
    at.AddTemplate(*source, *top);
    // Names an object in messages by its quoted path below the level's top object, or "?" when
    // there is none, so callers need no null check.
    auto name = [&](const SceneObject* object) {
        return "\"" + (object ? PathBelow(*top, *object) : std::string("?")) + "\"";
    };

    if (!level->initStage)
        Problem(at.Where(level, "/initStage"), "the level has no initStage: the game opens on it");
    if (level->isTutorial) {
        // The tutorial's last step points at this lock and ends when it opens.
        const SceneObject* lockObject = level->initLockObject;
        // The lock is held in the entity's component list and not on the scene object itself, so
        // the search goes through the EntityComponent. An object without one is reported in the
        // same way as an entity without a lock.
        const auto* entity =
            lockObject ? lockObject->GetComponent<Corvel::EntityComponent>() : nullptr;
        if (!lockObject)
            Problem(at.Where(level, "/initLockObject"),
                    "the tutorial level has no initLockObject: its last step points at that lock");
        else if (!entity || !FindComponent<ObjectLockComponent>(*entity))
            Problem(at.Where(level, "/initLockObject"),
                    name(lockObject) +
                        " has no ObjectLockComponent: the tutorial's last step unlocks it");
    }
    // The index goes into the pointer, so with stages A, null, B the problem lands on entry 1.
    for (std::size_t i = 0; i < level->stages.size(); ++i)
        if (!level->stages[i])
            Problem(at.Where(level, JsonPointer::Index("/stages", i)),
                    "an empty entry in the level's stages");

    // These are the stages found in the template's hierarchy, while level->stages is the authored
    // list. The rules below compare the two by address.
    std::vector<Stage*> stages;
    top->GetComponentsInChildren<Stage>(stages, true);
    std::map<int, Stage*> stageIds;
    for (Stage* stage : stages) {
        // emplace leaves the map alone when the ID is taken, so the first holder stays. With three
        // stages of ID 2, the second and the third are both reported, each naming the first.
        auto [first, fresh] = stageIds.emplace(stage->ID, stage);
        if (!fresh)
            Problem(at.Where(stage, "/ID"), "stage ID " + std::to_string(stage->ID) +
                                                " is already used by " +
                                                name(first->second->sceneObject()));
        if (std::find(level->stages.begin(), level->stages.end(), stage) == level->stages.end())
            Problem(at.Where(level, "/stages"),
                    "stage " + name(stage->sceneObject()) +
                        " is not listed, so it never opens and is never saved");
        // An area button travels to a neighbour: one outside the level's stages would take
        // the camera to an area that never opens and has no record.
        for (const auto& [side, neighbour] :
             {std::pair{"leftStage", stage->leftStage}, std::pair{"rightStage", stage->rightStage}})
            if (neighbour && std::find(level->stages.begin(), level->stages.end(), neighbour) ==
                                 level->stages.end())
                Problem(at.Where(stage, std::string("/") + side),
                        "the neighbour " + name(neighbour->sceneObject()) +
                            " is not one of the level's stages: its area button leads nowhere");
    }

    // Spots are found by way of their entities, because FishingSpotComponent sits in an entity's
    // component list.
    std::vector<Corvel::EntityComponent*> entities;
    top->GetComponentsInChildren<Corvel::EntityComponent>(entities, true);
    std::map<int, const Corvel::EntityComponent*> spotIds;
    // Collects the stage of each spot with a rod or big rod. It may hold repeats, and null for a
    // spot without a stage; neither matters, since it is only searched for stages that exist.
    std::vector<const Stage*> rodStages;
    for (Corvel::EntityComponent* entity : entities) {
        auto* spot = FindComponent<FishingSpotComponent>(*entity);
        if (!spot) continue;
        const std::string spotName = name(entity->sceneObject());
        // The map keeps the entity and not the spot, because the duplicate's message needs the
        // first holder's scene object for its path.
        auto [first, fresh] = spotIds.emplace(spot->ID, entity);
        if (!fresh)
            Problem(at.Where(spot, "/ID"), "fishing spot ID " + std::to_string(spot->ID) +
                                               " is already used by " +
                                               name(first->second->sceneObject()));
        // The checks go on after this problem, so one run also reports what else is wrong with the
        // spot.
        if (!spot->existStage)
            Problem(
                at.Where(spot, "/existStage"),
                "the fishing spot belongs to no stage: its catches have no fish to choose from");
        if (std::find(level->levelEntities.begin(), level->levelEntities.end(), entity) ==
            level->levelEntities.end())
            Problem(at.Where(level, "/levelEntities"),
                    "fishing spot " + spotName + " is not listed, so the game never announces it");
        // A lock is optional: a spot without one skips the price rules. CheckMoney looks at the
        // price of each lock found, even one that is open or of another lock type.
        if (auto* lock = FindComponent<ObjectLockComponent>(*entity)) {
            CheckMoney(at.Where(lock, "/requireMoney"), "the price of the spot",
                       lock->requireMoney);
            // Only a closed lock that opens for money needs a price above nothing and a text to
            // show it; other locks may leave both unset.
            if (lock->isLock && lock->lockType == LockType::Money) {
                if (lock->requireMoney == 0)
                    Problem(at.Where(lock, "/requireMoney"),
                            "the locked spot has no price: a touch would open it for nothing");
                if (!lock->moneyText)
                    Problem(at.Where(lock, "/moneyText"),
                            "the locked spot has no moneyText: its price is never shown");
            }
        }
        // The big rod is passed as a pointer and is null for the other kinds of spot.
        CheckFishingSpot(at, *spot, FindComponent<BigRodFishingComponent>(*entity));
        if (FindComponent<RodFishingComponent>(*entity) ||
            FindComponent<BigRodFishingComponent>(*entity))
            rodStages.push_back(spot->existStage);
        if (auto* net = FindComponent<NetFishingComponent>(*entity)) {
            if (!net->fishingNet)
                Problem(at.Where(net, "/fishingNet"), "the net spot has no FishingNet");
            else if (!net->fishingNet->netTransform)
                Problem(at.Where(net->fishingNet, "/netTransform"),
                        "the net has no netTransform: nothing moves along its path");
            if (!net->ropeCursor1)
                Problem(at.Where(net, "/ropeCursor1"),
                        "the net spot has no ropeCursor1: its first rope never follows the net");
            if (!net->ropeCursor2)
                Problem(at.Where(net, "/ropeCursor2"),
                        "the net spot has no ropeCursor2: its second rope never follows the net");
            const Corvel::SplineMeshComponent* path = net->netSpline;
            // Without a path there is nothing to measure, so the loop moves to the next entity.
            // The net rules must therefore stay last in this loop: a rule placed after them would
            // be skipped for such a spot.
            if (!path) {
                Problem(at.Where(net, "/netSpline"), "the net spot has no path (netSpline)");
                continue;
            }
            const std::size_t n = path->nodes.size();
            // A loop has a segment from its last node back to the first, an open path does not: 4
            // nodes give 4 segments or 3. The test for n above 0 keeps the unsigned subtraction
            // from wrapping to a huge count on an empty path.
            const std::size_t segments = path->isLoop ? n : (n > 0 ? n - 1 : 0);
            float sum = 0.0f;
            // Each node holds the length to its successor, so on an open path the last node's
            // value is not read. Lengths 2, 3.5 and 9 on an open path of three nodes sum to 5.5.
            for (std::size_t i = 0; i < segments; ++i) {
                if (path->nodes[i].distanceToNextNode <= 0.0f)
                    Problem(at.Where(path, JsonPointer::Index("/nodes", i) + "/distanceToNextNode"),
                            "a segment of the net's path has no length");
                sum += path->nodes[i].distanceToNextNode;
            }
            if (segments == 0)
                Problem(at.Where(path, "/nodes"), "the net's path needs at least two nodes");
            else if (std::fabs(sum - path->totalDistance) > kPathTolerance)
                Problem(
                    at.Where(path, "/totalDistance"),
                    "totalDistance is not the sum of the path's segments (" + Decimal(sum) + ")");
        }
    }

    // Runs after the spot loop because rodStages is complete only then.
    for (Stage* stage : stages) {
        // How far the player may zoom at each viewpoint: a magnification of the camera.
        for (std::size_t j = 0; j < stage->areaLevelInfos.size(); ++j) {
            const AreaLevelInfo& view = stage->areaLevelInfos[j];
            const std::string pointer = JsonPointer::Index("/areaLevelInfos", j);
            // Cleared by a bad bound, so that one wrong value does not also raise the problem of
            // minimum against maximum.
            bool positive = true;
            // The text in each pair serves both as the JSON field in the pointer and as the name
            // in the message, so it must match the field's authored name.
            for (const auto& [field, value] :
                 {std::pair{"zoomMin", view.zoomMin}, std::pair{"zoomMax", view.zoomMax}})
                if (!std::isfinite(value) || value <= 0.0f) {
                    Problem(at.Where(stage, pointer + "/" + field),
                            std::string(field) + " must be above 0 (it is " + Decimal(value) +
                                "): it is how many times the camera magnifies the view");
                    positive = false;
                }
            // Equal bounds are accepted and fix the zoom: 2 and 2 pass, 3 and 2 are reported.
            if (positive && view.zoomMin > view.zoomMax)
                Problem(at.Where(stage, pointer + "/zoomMin"),
                        "zoomMin " + Decimal(view.zoomMin) + " is above zoomMax " +
                            Decimal(view.zoomMax) + ": the viewpoint leaves no zoom to choose");
        }
        // A stage without rod spots may leave its fish list empty.
        const bool fishes = std::find(rodStages.begin(), rodStages.end(), stage) != rodStages.end();
        if (fishes && stage->stageFishDatas.empty())
            Problem(at.Where(stage, "/stageFishDatas"),
                    "stage " + name(stage->sceneObject()) + " has rod spots but lists no fish");
        for (std::size_t j = 0; j < stage->stageFishDatas.size(); ++j) {
            const FishType kind = stage->stageFishDatas[j].fishType;
            // The enumeration can carry any int read from content, so the number is tested before
            // it is used as a kind. With seven kinds, 0 to 6 pass and 7 is reported as outside "0
            // to 6".
            const int number = static_cast<int>(kind);
            const std::string pointer = JsonPointer::Index("/stageFishDatas", j) + "/fishType";
            if (number < 0 || number >= EnumValueCount(FishType{}))
                Problem(at.Where(stage, pointer),
                        std::to_string(number) + " is not a fish kind (0 to " +
                            std::to_string(EnumValueCount(FishType{}) - 1) + ")");
            else if (fishKinds && !fishKinds->count(kind))
                Problem(at.Where(stage, pointer),
                        "fish kind " + KindName(kind) +
                            " has no FishData in the GameStat.fishDatas of " + fishKindsFile);
        }
    }
}

// Visits the levels in the order of keys, and the first level to use an ID owns it; later levels
// are reported against that owner. The order of keys therefore decides which level gets the
// problem.
void ContentRules::CheckIdsAcrossLevels(const std::vector<std::string>& keys) {
    // ID -> the level that took it first, and the object there.
    std::map<int, std::pair<std::string, std::string>> stageOwners, spotOwners;
    std::set<std::string> seen;
    for (const std::string& key : keys) {
        // A level listed twice is one level; its own duplicates are CheckLevel's.
        if (!seen.insert(key).second) continue;
        SceneObject* top = AssetDatabase::LoadTemplate(key);
        const ContentSource* source = AssetDatabase::Source(key);
        // A level that cannot be loaded claims no IDs and adds no problem here.
        if (!top || !source) continue;
        ContentLocator at;
        at.AddTemplate(*source, *top);
        // Generic over the map, with the component passed as a plain address, so stages and spots
        // share one rule.
        auto claim = [&](auto& owners, int id, const void* where, const SceneObject* object,
                         const char* what) {
            const std::string name = object ? PathBelow(*top, *object) : std::string("?");
            auto [first, fresh] = owners.emplace(id, std::make_pair(key, name));
            // A repeat inside the owning level is passed over. If levels A, B and C each have a
            // stage 4, B and C are both reported against A, because the owner entry is not
            // replaced.
            if (!fresh && first->second.first != key)
                Problem(at.Where(where, "/ID"),
                        std::string(what) + " ID " + std::to_string(id) + " is already used by \"" +
                            first->second.second + "\" of level \"" + first->second.first +
                            "\": the levels share the record's tables, keyed by ID");
        };
        std::vector<Stage*> stages;
        top->GetComponentsInChildren<Stage>(stages, true);
        for (Stage* stage : stages)
            claim(stageOwners, stage->ID, stage, stage->sceneObject(), "stage");
        std::vector<Corvel::EntityComponent*> entities;
        top->GetComponentsInChildren<Corvel::EntityComponent>(entities, true);
        // Only entities with a fishing spot claim an ID; the others are passed over.
        for (Corvel::EntityComponent* entity : entities)
            if (auto* spot = FindComponent<FishingSpotComponent>(*entity))
                claim(spotOwners, spot->ID, spot, entity->sceneObject(), "fishing spot");
    }
}
