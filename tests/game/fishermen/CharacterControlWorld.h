// CharacterControlWorld: a small world built in code around the fishermen's control system:
// an island at the origin, a three-rung ladder (the third at the top), rod spots with two
// places each (one of them lockable), and a camera. A stand-in for the rod cycle's side of
// taking and leaving a place keeps the places and the fishermen's spots, as the real one does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/ECSDefinition.h"
#include "framework/EntityComponent.h"
#include "framework/EntityManager.h"
#include "framework/FrameworkTypes.h"
#include "framework/GameEvent.h"
#include "framework/GameFunction.h"
#include "framework/MasterSystem.h"
#include "framework/services/PoolSystem.h"
#include "game/GameTypes.h"
#include "game/fishermen/CharacterControlSystem.h"
#include "game/fishermen/CharacterSystem.h"
#include "game/model/CharacterComponent.h"
#include "game/model/CharacterPutableComponent.h"
#include "game/model/FishingRod.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/FishingSpotPutableData.h"
#include "game/model/GameStat.h"
#include "game/model/MergeAreaComponent.h"
#include "game/model/MergeAreaPutableData.h"
#include "game/model/MergeableType.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/OtherCharacterPutableData.h"
#include "game/model/ResourcesData.h"
#include "game/model/RodFishingComponent.h"
#include "platform/PlatformTypes.h"
#include "platform/animation/Animator.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/InstantiateTarget.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/framework/ECSDefinitionReset.h"

// Public, so that the tables' set-up functions can reach it.
class CharacterControlWorld : public ::testing::Test {
public:
    // The systems are stepped by this fixed time, so the tests count in frames: 30 of them are
    // half a second.
    static constexpr float Frame = 1.0f / 60.0f;

    // The distance is compared strictly with an absolute tolerance, a thousandth of a unit by
    // default. Tests of eased moves pass a wider one, because such a move may stop slightly short
    // of its target.
    static bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
        return glm::length(a - b) < eps;
    }

    // The order matters: entity types are declared before anything becomes an entity, the
    // templates exist before the ladder links them, and the host exists before the island and the
    // spots are announced through its events.
    CharacterControlWorld() {
        // The definitions are static and outlive a fixture, so each test clears them before
        // registering its own types.
        Corvel::ECSDefinitionReset::Run();
        Corvel::TypeRegistrar registrar;
        RegisterGameTypes(registrar);
        registrar.DeclareEntityTypes();
        Corvel::ECSDefinition::Init();
        // A fixed seed makes whatever is drawn from this generator repeat from run to run.
        Random::InitState(11);
        store.isTemplateStore = true;

        // The shipped ease-out: 1 - (1 - t)^2.
        resources.easeOut.keys = {{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
        // Each template keeps the address of its element in `types`, and tests tell a fisherman's
        // level by comparing that address.
        for (int i = 0; i < 3; ++i) prefabs[i] = MakeFishermanTemplate(&types[i]);
        // Only the first two types get a next template. The third gets none, which makes it the
        // top: two fishermen of index 2 have nothing to merge into.
        types[0].nextPrefab = prefabs[1];
        types[1].nextPrefab = prefabs[2];
        for (int i = 0; i < 3; ++i) {
            resources.characterPrefabs.push_back(prefabs[i]);
            resources.mergeableTypes.push_back(&types[i]);
        }
        stat.currentTutorial = TutorialState::Finish;
        stat.mergeEffectPrefab = nullptr;

        std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
        systems.push_back(std::make_unique<Corvel::PoolSystem>());
        systems.push_back(std::make_unique<CharacterSystem>());
        systems.push_back(std::make_unique<CharacterControlSystem>());
        host = std::make_unique<Corvel::MasterSystem>(&stat, std::move(systems));
        // The cast is unchecked and the index follows the order of the pushes above. A system
        // inserted before the control system must move this index too.
        control = static_cast<CharacterControlSystem*>(host->systems[2].get());
        control->resources = &resources;
        // The handlers hang on the host's events, so this needs the host, and it must come before
        // the first `AtSpot`, which relies on them to fill the place.
        StandInForTheRodCycle();

        SceneObject* cameraObject = level.CreateObject("Camera");
        // The height of 14 and the field of view of 60 belong together: the drag tests expect a
        // follow depth of 60 at this height, and 120 at twice the height.
        cameraObject->transform().SetPosition({0.0f, 14.0f, -20.0f});
        camera = cameraObject->AddBehaviour<Camera>();
        camera->fieldOfView = 60.0f;
        stat.mainCamera = camera;
        stat.mainCameraTransform = &cameraObject->transform();

        island = MakeIsland();
        // Index 0 in `spots` is the open spot and index 1 the locked one; `Locked` depends on this
        // order, and the IDs are one higher than the indices.
        spots.push_back(MakeSpot(1, {10.0f, 0.0f, 10.0f}, false));
        spots.push_back(MakeSpot(2, {-10.0f, 0.0f, 10.0f}, true));
        // Loading comes last, when `stat` already holds the camera, the island's collider and its
        // entity.
        host->OnLoaded();
    }

    ~CharacterControlWorld() override {
        // The host goes first, while the definitions its entities were built from are still in
        // place. Left to the members' own destruction, it would go only after the reset below.
        host.reset();
        Corvel::ECSDefinitionReset::Run();
    }

    // What the rod cycle does when a fisherman takes or leaves a place, and no more.
    void StandInForTheRodCycle() {
        auto& events = *host->gameEvent;
        events.onStartFishing.Subscribe(
            this,
            [this](CharacterComponent* c, FishingSpotComponent* spot, CharacterFishingSpot* p) {
                // `p` points into the spot's own vector, so this write is what marks the place as
                // taken for whoever looks at the spot next.
                p->fishingCharacter = c;
                c->currentFishingSpot = spot;
                if (p->spotTransform) c->owner->transform->SetParent(p->spotTransform, true);
                // Starts raised by `AtSpot` are recorded as well, so a test that counts later ones
                // clears the list first.
                startedFishing.push_back(c);
            });
        events.onFinishFishing.Subscribe(
            this, [](CharacterComponent* c, FishingSpotComponent*, CharacterFishingSpot* p) {
                // Only the place is freed. The fisherman's `currentFishingSpot` stays, because a
                // refused drop uses it to send him back.
                p->fishingCharacter = nullptr;
                c->owner->transform->SetParent(nullptr, true);
            });
        events.onChangedCharactersCondition.Subscribe(this, [this] { ++conditionChanges; });
        events.onCharacterMerged.Subscribe(this, [this] { ++merges; });
        events.onGroundedSpawnCharacter.Subscribe(
            this, [this](CharacterComponent* c) { grounded.push_back(c); });
    }

    Corvel::EntityComponent* MakeFishermanTemplate(MergeableType* type) {
        SceneObject* root = store.CreateObject("Fisherman");
        SceneObject* graphic = store.CreateObject("Graphic");
        graphic->transform().SetParent(&root->transform(), false);
        SceneObject* rod = store.CreateObject("Rod");
        rod->transform().SetParent(&root->transform(), false);
        SceneObject* boost = store.CreateObject("Boost");
        boost->transform().SetParent(&root->transform(), false);
        // The effect starts switched off, so a test can check that a merged fisherman does not
        // come out with it showing.
        boost->SetActive(false);
        auto* prefab = root->AddBehaviour<Corvel::EntityComponent>();
        auto character = std::make_unique<CharacterComponent>();
        character->characterType = type;
        character->graphic = graphic;
        character->fishingRod = rod->AddBehaviour<FishingRod>();
        character->animator = root->AddBehaviour<Animator>();
        character->boostEffect = boost;
        prefab->components.push_back(std::move(character));
        auto putable = std::make_unique<CharacterPutableComponent>();
        putable->characterPutableData = &otherData;
        prefab->components.push_back(std::move(putable));
        return prefab;
    }

    Corvel::Entity* MakeIsland() {
        SceneObject* object = level.CreateObject("MergeArea");
        auto* collider = object->AddBehaviour<BoxCollider>();
        // Centred on the origin, 7 by 7 units reach 3.5 to each side, the bound the purchase test
        // checks on x and z after a landing.
        collider->size = {7.0f, 1.0f, 7.0f};
        stat.mergeAreaCollider = collider;
        auto* authored = object->AddBehaviour<Corvel::EntityComponent>();
        authored->components.push_back(std::make_unique<MergeAreaComponent>());
        auto putable = std::make_unique<CharacterPutableComponent>();
        putable->characterPutableData = &areaData;
        authored->components.push_back(std::move(putable));
        Corvel::Entity* entity = authored->ToEntity();
        // The entity is stored before it is announced, so a listener that looks up the island in
        // `stat` already finds it.
        stat.mergeAreaEntity = entity;
        host->gameEvent->onSpawnedEntity.Raise(entity);
        return entity;
    }

    // A rod spot with two places one unit apart, facing +x; the lockable one starts locked.
    FishingSpotComponent* MakeSpot(int id, glm::vec3 at, bool lockable) {
        SceneObject* object = level.CreateObject("Spot");
        object->transform().SetPosition(at);
        auto* authored = object->AddBehaviour<Corvel::EntityComponent>();
        auto spot = std::make_unique<FishingSpotComponent>();
        spot->ID = id;
        for (int i = 0; i < 2; ++i) {
            SceneObject* place = level.CreateObject("Place");
            place->transform().SetParent(&object->transform(), false);
            // For the spot at (10, 0, 10) the places stand at (10, 0, 10) and (11, 0, 10). The
            // quarter turn about y takes forward from +z to +x.
            place->transform().localPosition = {static_cast<float>(i), 0.0f, 0.0f};
            place->transform().localRotation =
                glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
            CharacterFishingSpot entry;
            entry.spotTransform = &place->transform();
            spot->characterFishingSpots.push_back(entry);
        }
        // The raw pointer is taken before the move below empties `spot`; the component itself
        // stays at the same address.
        FishingSpotComponent* result = spot.get();
        authored->components.push_back(std::move(spot));
        authored->components.push_back(std::make_unique<RodFishingComponent>());
        auto putable = std::make_unique<CharacterPutableComponent>();
        putable->characterPutableData = &spotData;
        authored->components.push_back(std::move(putable));
        // Only a lockable spot carries a lock component at all, so `Unlock` works on the second
        // spot and not on the first.
        if (lockable) {
            auto lock = std::make_unique<ObjectLockComponent>();
            lock->isLock = true;
            authored->components.push_back(std::move(lock));
        }
        host->gameEvent->onSpawnedEntity.Raise(authored->ToEntity());
        return result;
    }

    // A fisherman of ladder index `level` standing free on the island at `at`.
    CharacterComponent* OnIsland(int levelIndex, glm::vec3 at) {
        Corvel::Entity* entity = host->gameFunction->onSpawnEntityFromPool(prefabs[levelIndex]);
        auto* character = entity->GetComponent<CharacterComponent>();
        entity->transform->SetParent(island->transform, false);
        // Set after the parent, so that `at` is a world position whatever the island's transform
        // is.
        entity->transform->SetPosition(at);
        // A pooled fisherman may come back from an earlier life, so his state and spot are set
        // afresh, before listeners hear of him.
        character->currentState = CharacterState::Free;
        character->currentFishingSpot = nullptr;
        host->gameEvent->onSpawnedEntity.Raise(entity);
        return character;
    }
    // A fisherman at work in the given place.
    CharacterComponent* AtSpot(int levelIndex, FishingSpotComponent* spot, int place) {
        // He is first announced as free at the origin and only then put to work. `place` must be 0
        // or 1, as it is not checked.
        CharacterComponent* character = OnIsland(levelIndex, {0.0f, 0.0f, 0.0f});
        CharacterFishingSpot& entry = spot->characterFishingSpots[static_cast<std::size_t>(place)];
        character->owner->transform->SetPositionAndRotation(entry.spotTransform->Position(),
                                                            entry.spotTransform->Rotation());
        character->currentState = CharacterState::Work;
        host->gameEvent->onStartFishing.Raise(character, spot, &entry);
        return character;
    }

    void PickUp(CharacterComponent* character, glm::vec3 screen = {0.0f, 0.0f, 0.0f}) {
        host->gameEvent->onOneTouchEntityBegin.Raise(character->owner, screen, RaycastHit{});
    }
    // `over` is the entity under the finger, and null stands for a drop on nothing. The touch's
    // own screen position is always zero here.
    void Release(Corvel::Entity* over, glm::vec3 point = {0.0f, 0.0f, 0.0f}) {
        RaycastHit hit;
        hit.point = point;
        host->gameEvent->onOneTouchEntityEnded.Raise(over, glm::vec3(0.0f), hit);
    }
    // Rounding adds up over the steps, so tests allow a frame or so beyond a move's length: 25
    // frames, about 0.417 s, for a walk of 0.4 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host->OnUpdate(Frame);
    }
    glm::vec3 Position(const CharacterComponent* c) const {
        return c->owner->transform->Position();
    }
    Corvel::Entity* SpotEntity(int index) const {
        return spots[static_cast<std::size_t>(index)]->owner;
    }
    Corvel::Entity* Locked() const { return SpotEntity(1); }
    // Only the flag changes; no event tells the systems about it.
    void Unlock() { Locked()->GetComponent<ObjectLockComponent>()->isLock = false; }

    Scene store{"templates"};
    Scene level{"level"};
    // Built from `level`, so it must be declared after it.
    InstantiateTarget into{level};
    MergeableType types[3];
    Corvel::EntityComponent* prefabs[3] = {};
    MergeAreaPutableData areaData;
    FishingSpotPutableData spotData;
    OtherCharacterPutableData otherData;
    ResourcesData resources;
    GameStat stat;
    // Declared after the scenes, the resources and `stat`, since the systems keep pointers to
    // them.
    std::unique_ptr<Corvel::MasterSystem> host;
    CharacterControlSystem* control = nullptr;
    Camera* camera = nullptr;
    Corvel::Entity* island = nullptr;
    std::vector<FishingSpotComponent*> spots;

    std::vector<CharacterComponent*> startedFishing;
    std::vector<CharacterComponent*> grounded;
    int conditionChanges = 0;
    int merges = 0;
};
