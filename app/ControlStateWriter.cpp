// ControlStateWriter: one section per member of the answer. Screen positions come from
// the main camera (origin bottom-left); a thing with a collider is placed at its centre,
// which is where a finger has to go to touch it.
#include "app/ControlStateWriter.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/SteppedGame.h"
#include "framework/Entity.h"
#include "framework/EntityManager.h"
#include "game/fishing/FishingSpotKind.h"
#include "game/hud/UpgradeButton.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/FishingSpotGroup.h"
#include "game/model/GameStat.h"
#include "game/model/Level.h"
#include "game/model/MergeableType.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/ResourcesData.h"
#include "game/model/Stage.h"
#include "game/model/UpgradeData.h"
#include "game/model/UpgradeKinds.h"
#include "game/progression/CameraMovementSystem.h"
#include "game/progression/GameRuleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIHitTest.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "shell/GameMain.h"
#include "shell/Singleton.h"

namespace {

using Json = nlohmann::ordered_json;

// An object whose members are appended in order, each once: without the map's search
// for each key and the deep copies an initializer list makes of nested values.
class Members {
public:
    explicit Members(std::size_t count) : object(Json::value_t::object) {
        object.get_ref<Json::object_t&>().reserve(count);
    }
    template <class T>
    Members& Add(const char* key, T&& value) {
        object.get_ref<Json::object_t&>().emplace_back(key, std::forward<T>(value));
        return *this;
    }
    Json Take() { return std::move(object); }

private:
    Json object;
};

Json Vec(glm::vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

Json Screen2(const Camera* camera, glm::vec3 world) {
    if (!camera) return nullptr;
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    return Json::array({p.x, p.y});
}

// Where a finger goes to touch the object: its collider's centre, else its position.
glm::vec3 TouchPoint(const SceneObject& object) {
    if (auto* collider = object.GetComponent<Collider>()) return collider->WorldBounds().center;
    return object.transform().Position();
}

const char* UpgradeName(UpgradeType type) {
    const UpgradeKinds::Kind* kind = UpgradeKinds::Find(type);
    return kind ? kind->name : "";
}

const char* StateName(CharacterState state) {
    switch (state) {
        case CharacterState::Free:
            return "Free";
        case CharacterState::Effect:
            return "Effect";
        case CharacterState::Work:
            return "Work";
        case CharacterState::Hold:
            return "Hold";
    }
    return "";
}

Json Price(const UpgradeData* data) {
    return data ? Json(data->currentMoney) : Json(nullptr);
}

// The purchase counts (the record's, which GameStat holds while the game runs) and the
// prices of the kinds that have them, in table order.
Json UpgradeCounts(const GameStat& stat) {
    Json counts = Json::object();
    for (const UpgradeKinds::Kind& kind : UpgradeKinds::kinds)
        if (kind.count) counts[kind.countName] = stat.*kind.count;
    return counts;
}

Json UpgradePrices(const GameStat& stat) {
    Json prices = Json::object();
    for (const UpgradeKinds::Kind& kind : UpgradeKinds::kinds)
        if (kind.price) prices[kind.name] = Price(stat.*kind.price);
    return prices;
}

// Button, text, image or panel: a button is what can be pressed, a text what can be read;
// an image with children is a panel that holds them.
// The walk carries down what each widget would otherwise walk up for: its scene path (in
// one buffer, grown and cut back) and its parent's local rectangle. `texts` is scratch.
struct WidgetWalk {
    Json& out;
    std::string path;
    std::vector<UIText*> texts;
};

void WriteWidget(const SceneObject& object, const Rect& parentRect, WidgetWalk& walk) {
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    auto* button = object.GetComponent<UIButton>();
    auto* text = object.GetComponent<UIText>();
    auto* image = object.GetComponent<UIImage>();
    const Canvas* canvas = object.GetComponent<Canvas>();
    const bool hasChildren = object.transform().ChildCount() > 0;
    const char* kind = button                  ? "button"
                       : text                  ? "text"
                       : image && !hasChildren ? "image"
                                               : "panel";
    const bool visible = object.ActiveInHierarchy();
    // As RectTransform::LocalRect finds it.
    Rect local;
    if (canvas) {
        const glm::vec2 size = canvas->Size();
        local = {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    } else {
        local = rect->LocalRectIn(parentRect);
    }

    Members widget(8);
    widget.Add("name", object.name).Add("path", walk.path).Add("kind", kind);
    if (text) {
        widget.Add("text", text->text);
    } else if (button) {
        // A button reads as the texts on it, in order.
        walk.texts.clear();
        object.GetComponentsInChildren<UIText>(walk.texts, true);
        std::string joined;
        for (UIText* t : walk.texts) {
            if (!t->sceneObject()->ActiveInHierarchy() && visible) continue;
            if (!joined.empty() && !t->text.empty()) joined += " ";
            joined += t->text;
        }
        widget.Add("text", std::move(joined));
    } else {
        widget.Add("text", nullptr);
    }
    widget.Add("visible", visible);
    // A canvas is the screen itself, exactly, whatever its scale rounds to.
    const Rect r = canvas ? Rect{0.0f, 0.0f, static_cast<float>(Screen::width),
                                 static_cast<float>(Screen::height)}
                          : rect->ScreenRectOf(local);
    // A button under something else (the fade layer while a level loads) takes no press at
    // its centre, where a finger goes: it does not read as pressable then.
    const glm::vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
    widget.Add("interactable", button && visible && button->IsInteractable() &&
                                   UIHitTest::ButtonAt(*object.scene(), centre) == button);
    widget.Add("rect", Json::array({r.x, r.y, r.width, r.height}));
    if (auto* upgrade = object.GetComponent<UpgradeButton>())
        widget.Add("upgradeType", UpgradeName(upgrade->upgradeType));
    walk.out.push_back(widget.Take());
    const std::size_t length = walk.path.size();
    for (const Transform* child : object.transform().children()) {
        walk.path += '/';
        walk.path += child->sceneObject()->name;
        WriteWidget(*child->sceneObject(), local, walk);
        walk.path.resize(length);
    }
}

Json Widgets(const Scene& scene) {
    Json out = Json::array();
    WidgetWalk walk{out, {}, {}};
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width),
                      static_cast<float>(Screen::height)};
    for (auto& object : scene.Objects())
        if (!object->transform().parent() && object->GetComponent<Canvas>()) {
            walk.path = object->name;
            WriteWidget(*object, screen, walk);
        }
    return out;
}

Json Stages(const GameStat& stat) {
    Json out = Json::array();
    if (!stat.currentLevel) return out;
    for (const Stage* stage : stat.currentLevel->stages) {
        if (!stage) continue;
        Json targets = Json::array();
        for (const StageFishData& fish : stage->stageFishDatas)
            targets.push_back(Members(3)
                                  .Add("fishType", static_cast<int>(fish.fishType))
                                  .Add("current", fish.currentNumbers)
                                  .Add("max", fish.maxGetNumbers)
                                  .Take());
        out.push_back(Members(6)
                          .Add("id", stage->ID)
                          .Add("isActive", stage->isActive)
                          .Add("isClear", stage->isClear)
                          .Add("isVisited", stage->isVisited)
                          .Add("currentLevel", stage->currentLevel)
                          .Add("targets", std::move(targets))
                          .Take());
    }
    return out;
}

// Every stage of the level being played is clear; on the last level that is the game's end.
bool LevelCleared(const GameStat& stat) {
    const Level* level = stat.currentLevel;
    if (!level || level->stages.empty()) return false;
    for (const Stage* stage : level->stages)
        if (stage && !stage->isClear) return false;
    return true;
}

Json Fishermen(const GameStat& stat, const ResourcesData* resources) {
    Json out = Json::array();
    for (const CharacterComponent* character : stat.characterComponents) {
        if (!character || !character->owner || !character->owner->sceneObject) continue;
        const SceneObject& object = *character->owner->sceneObject;
        int level = 0;  // 0: not on the ladder
        if (resources) {
            const auto& types = resources->mergeableTypes;
            auto it = std::find(types.begin(), types.end(), character->characterType);
            if (it != types.end()) level = static_cast<int>(it - types.begin()) + 1;
        }
        Json spot = nullptr, place = nullptr;
        if (const FishingSpotComponent* at = character->currentFishingSpot) {
            const int index = stat.GetFishingSpotExistIndex(character, at);
            if (index >= 0) {
                spot = at->ID;
                place = index;
            }
        }
        out.push_back(Members(6)
                          .Add("level", level)
                          .Add("state", StateName(character->currentState))
                          .Add("spot", std::move(spot))
                          .Add("place", std::move(place))
                          .Add("world", Vec(object.transform().Position()))
                          .Add("screen", Screen2(stat.mainCamera, TouchPoint(object)))
                          .Take());
    }
    return out;
}

// A net's haul: its phase, how far it is pulled in (0 at the far end) and the hauls made.
Json NetState(const NetFishingComponent& net) {
    static constexpr const char* phases[] = {"Pull", "Break", "Effect", "Return"};
    const int phase = static_cast<int>(net.netMoveType);
    return Members(4)
        .Add("phase", phase >= 0 && phase < 4 ? Json(phases[phase]) : Json(phase))
        .Add("distance", net.currentDistance)
        .Add("totalDistance", net.totalDistance)
        .Add("hauls", net.getCount)
        .Take();
}

Json Spots(Corvel::EntityManager& entities, const GameStat& stat) {
    std::vector<FishingSpotComponent*> spots;
    entities.Foreach<FishingSpotGroup>([&](FishingSpotGroup& group) {
        if (group.data1) spots.push_back(group.data1);
    });
    std::stable_sort(spots.begin(), spots.end(), [](auto* a, auto* b) { return a->ID < b->ID; });
    Json out = Json::array();
    for (FishingSpotComponent* spot : spots) {
        Corvel::Entity* entity = spot->owner;
        if (!entity || !entity->sceneObject) continue;
        Json kind = nullptr;
        Json net = nullptr;
        if (const FishingSpotKind* spotKind = FishingSpotKind::Of(*entity)) kind = spotKind->Name();
        if (const auto* hauling = entity->GetComponent<NetFishingComponent>())
            net = NetState(*hauling);
        const auto* lock = entity->GetComponent<ObjectLockComponent>();
        Json places = Json::array();
        for (const CharacterFishingSpot& place : spot->characterFishingSpots) {
            Json screen = place.spotTransform
                              ? Screen2(stat.mainCamera, place.spotTransform->Position())
                              : Json(nullptr);
            places.push_back(Members(2)
                                 .Add("occupied", place.fishingCharacter != nullptr)
                                 .Add("screen", std::move(screen))
                                 .Take());
        }
        out.push_back(
            Members(9)
                .Add("id", spot->ID)
                .Add("stage", spot->existStage ? Json(spot->existStage->ID) : Json(nullptr))
                .Add("kind", std::move(kind))
                .Add("locked", lock && lock->isLock)
                .Add("closed", GameStat::IsFishingSpotClosed(spot))
                .Add("price", lock ? Json(lock->requireMoney) : Json(nullptr))
                .Add("screen", Screen2(stat.mainCamera, TouchPoint(*entity->sceneObject)))
                .Add("places", std::move(places))
                .Add("net", std::move(net))
                .Take());
    }
    return out;
}

}  // namespace

Json ControlStateWriter::Write(SteppedGame& game, long frame, double gameTime) {
    Json state;
    state["frame"] = frame;
    state["time"] = gameTime;
    state["timeScale"] = Time::timeScale;
    GameMain* main = game.Main();
    if (!main || !main->masterSystem || !Singleton::instance) {
        state["error"] = "the game is not running";
        return state;
    }
    const GameStat& stat = main->gameStat;
    const SaveData& save = Singleton::instance->saveData;
    const ResourcesData* resources = Singleton::instance->resourceData;

    float incomePerSecond = 0.0f;
    float zoom = 0.0f;
    for (auto& system : main->masterSystem->systems)
        if (auto* rules = dynamic_cast<GameRuleSystem*>(system.get()))
            incomePerSecond = rules->MoneyPerSecond();
        else if (auto* cameras = dynamic_cast<CameraMovementSystem*>(system.get()))
            zoom = cameras->Zoom().Share();

    state["isOperatable"] = stat.isOperatable;
    // The level being played: a record naming no level of the list plays another, and the
    // record moves on before the scene reloads onto the next one.
    state["level"] = stat.currentLevelIndex;
    state["levelCount"] = stat.levels.size();
    state["gameCleared"] = LevelCleared(stat);
    state["money"] = stat.currentMoney;
    state["baseSpeed"] = stat.currentBaseSpeed;
    state["incomePerSecond"] = incomePerSecond;
    // The step the rules go by (Finish on a level that teaches nothing), and the record's.
    state["tutorialState"] = static_cast<int>(stat.currentTutorial);
    state["savedTutorialState"] = static_cast<int>(save.tutorialState);
    state["stage"] = stat.currentStage ? Json(stat.currentStage->ID) : Json(nullptr);
    state["stages"] = Stages(stat);
    state["counts"] = UpgradeCounts(stat);
    state["prices"] = UpgradePrices(stat);
    // Whether progress reaches storage: false for a folder this game may not write in.
    state["saving"] = PreferenceStore::Current().SavingRefused().empty();
    state["ui"] = Widgets(*game.GetEngine().scene());
    state["fishermen"] = Fishermen(stat, resources);
    state["spots"] = Spots(*main->masterSystem->entityManager, stat);
    state["camera"] = {
        {"fieldOfView", stat.mainCamera ? Json(stat.mainCamera->fieldOfView) : Json()},
        {"zoom", zoom}};
    // The part of the screen the HUD keeps to: pixels, [x, y, w, h] from the bottom left.
    const Rect& safe = Screen::safeArea;
    state["safeArea"] = Json::array({safe.x, safe.y, safe.width, safe.height});
    return state;
}
