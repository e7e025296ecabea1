// The tutorial's steps in a small world: each step waits only for its own event, moves on
// with its pointer and its button restrictions and has the step saved; a load resumes at
// the saved step; the merge step levels the stage up; the lock finger follows the camera.
// Also the holes a resumed tutorial could fall into: nobody left to place, a lock already
// bought, a missing button.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ECSDefinition.h"
#include "framework/EntityComponent.h"
#include "framework/FrameworkTypes.h"
#include "framework/GameEvent.h"
#include "framework/MasterSystem.h"
#include "game/GameTypes.h"
#include "game/hud/AreaMoveButton.h"
#include "game/hud/GamePlayUI.h"
#include "game/hud/TutorialUI.h"
#include "game/hud/UpgradeButton.h"
#include "game/hud/UpgradeUI.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "game/model/Level.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/Stage.h"
#include "game/progression/TutorialSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

using T = TutorialState;
using U = UpgradeType;

// The world: a camera, the three pointers, three upgrade buttons (no rod button), the area
// buttons, a tutorial level with one stage and its locked spot, and the tutorial alone,
// with probes on what it announces.
class TutorialWorld {
public:
    // The order here is a chain of needs: component types are registered before the entity types
    // are declared, both before Init, and Init before any ToEntity call. The scene objects and
    // stat are then filled in before the MasterSystem receives stat, and the probes go in last
    // because they subscribe to the host's own event hub.
    TutorialWorld() {
        Corvel::ECSDefinitionReset::Run();
        Corvel::TypeRegistrar registrar;
        RegisterGameTypes(registrar);
        registrar.DeclareEntityTypes();
        Corvel::ECSDefinition::Init();
        // The resolution is global and one test changes it. Expected rises of 300 units elsewhere
        // rest on the default height, which the height table pairs with 1920.
        Screen::Reset();

        SceneObject* cameraObject = scene.CreateObject("Camera");
        cameraObject->transform().SetPosition({0.0f, 10.0f, -20.0f});
        camera = cameraObject->AddBehaviour<Camera>();
        camera->fieldOfView = 60.0f;
        stat.mainCamera = camera;

        auto pointer = [&](const char* name) {
            SceneObject* object = scene.CreateObject(name);
            // Pointers start switched off, so a later Shown() result of true proves that the
            // tutorial switched that pointer on.
            object->SetActive(false);
            return object->AddBehaviour<RectTransform>();
        };
        tutorialUI = scene.CreateObject("Tutorial")->AddBehaviour<TutorialUI>();
        tutorialUI->fingerRoot = pointer("Finger");
        tutorialUI->arrowRoot = pointer("Arrow");
        tutorialUI->unlockFungerRoot = pointer("UnlockFinger");
        stat.tutorialUI = tutorialUI;

        upgradeUI = scene.CreateObject("Upgrades")->AddBehaviour<UpgradeUI>();
        // Each button gets its own x, so a position check also tells which button the arrow chose.
        // List order matters too: the missing-button test erases index 1 and relies on that being
        // Merge. RodEnhance has no button, yet its restriction is still expected, because
        // restrictions are announced by type and not through the button objects.
        const std::vector<std::pair<U, float>> buttons{
            {U::AddCharacter, 150.0f}, {U::Merge, 410.0f}, {U::Incomeup, 670.0f}};
        for (auto [type, x] : buttons) {
            SceneObject* object = scene.CreateObject("Button");
            object->transform().SetPosition({x, 40.0f, 0.0f});
            auto* button = object->AddBehaviour<UpgradeButton>();
            button->upgradeType = type;
            upgradeUI->upgradeButtons.push_back(button);
        }
        stat.upgradeUI = upgradeUI;

        gamePlayUI = scene.CreateObject("GamePlay")->AddBehaviour<GamePlayUI>();
        gamePlayUI->leftAreaMoveButton = scene.CreateObject("Left")->AddBehaviour<AreaMoveButton>();
        gamePlayUI->rightAreaMoveButton =
            scene.CreateObject("Right")->AddBehaviour<AreaMoveButton>();
        stat.gamePlayUI = gamePlayUI;

        level = scene.CreateObject("Level")->AddBehaviour<Level>();
        level->isTutorial = true;
        stage = scene.CreateObject("Harbour")->AddBehaviour<Stage>();
        level->stages.push_back(stage);
        stat.currentLevel = level;
        stat.currentStage = stage;
        SceneObject* lockObject = scene.CreateObject("LockedSpot");
        lockObject->transform().SetPosition({5.0f, 0.0f, 10.0f});
        auto* authored = lockObject->AddBehaviour<Corvel::EntityComponent>();
        auto lockComponent = std::make_unique<ObjectLockComponent>();
        // The raw pointer is taken before the unique_ptr is moved into the authored components.
        // Tests later open the lock by writing isLock through it, so it has to stay the same
        // object the entity uses. The component must also be in the list before ToEntity builds
        // the entity.
        lock = lockComponent.get();
        lock->isLock = true;
        authored->components.push_back(std::move(lockComponent));
        authored->ToEntity();
        level->initLockObject = lockObject;

        std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
        systems.push_back(std::make_unique<TutorialSystem>());
        host = std::make_unique<Corvel::MasterSystem>(&stat, std::move(systems));
        // Ownership of the system went to the host with the vector, so it is fetched back from
        // there. The cast is valid because TutorialSystem is the sole system and sits at index 0.
        tutorial = static_cast<TutorialSystem*>(host->systems[0].get());

        auto& events = *host->gameEvent;
        // The event carries no argument, so the probe reads stat when it fires. The recorded list
        // is right only if the step is written to stat before the change is announced.
        events.onChangedTutorial.Subscribe(this, [this] { saved.push_back(stat.currentTutorial); });
        // The map keeps the last value announced for each type, and a type not announced has no
        // entry. Comparing whole maps therefore tells "left alone" from "switched on", which a
        // plain on/off check could not.
        events.onForceInteractiveButton.Subscribe(
            this, [this](const std::vector<UpgradeType>& types, bool on) {
                for (UpgradeType type : types) forced[type] = on;
            });
        // Besides the stage, this notes which step was current while the level-up was being
        // announced. That pins the order inside the merge step: the step moves first, then the
        // stage levels up.
        events.onStageLevelup.Subscribe(this, [this](Stage* s) {
            levelledUp.push_back(s);
            stepAtLevelUp = stat.currentTutorial;
        });
        events.onFinishedTutorial.Subscribe(this, [this] { ++finished; });
    }
    TutorialWorld(const TutorialWorld&) = delete;
    TutorialWorld& operator=(const TutorialWorld&) = delete;
    ~TutorialWorld() {
        // The host has to go while the type definitions still exist, so it is released by hand.
        // Left to member destruction it would outlive the reset on the next line, and also the
        // probe containers its subscriptions write into, since those are declared after it.
        host.reset();
        Corvel::ECSDefinitionReset::Run();
        Screen::Reset();
    }

    // A fisherman standing on the ground at `at`, at a spot or not.
    CharacterComponent* Fisherman(glm::vec3 at, bool atSpot) {
        SceneObject* object = scene.CreateObject("Fisherman");
        object->transform().SetPosition(at);
        auto* authored = object->AddBehaviour<Corvel::EntityComponent>();
        auto component = std::make_unique<CharacterComponent>();
        CharacterComponent* character = component.get();
        // Being at a spot is expressed by a non-null pointer. Every placed fisherman of a world
        // shares the one spot, which has no entity or position of its own.
        character->currentFishingSpot = atSpot ? &spot : nullptr;
        authored->components.push_back(std::move(component));
        // No spawning system runs in this world, so the new entity is announced by hand. The event
        // needs the entity that ToEntity returns, so the component must already have been added.
        // The fisherman is not yet reported as grounded; tests raise that separately.
        host->gameEvent->onSpawnedEntity.Raise(authored->ToEntity());
        return character;
    }
    // Imitates a restored record: the step is put into stat before OnLoaded runs. Writing it
    // raises no event, so an entry in `saved` after a load means that the tutorial itself
    // announced a step.
    void Load(TutorialState state) {
        stat.currentTutorial = state;
        host->OnLoaded();
    }
    void Frame() { host->OnUpdate(1.0f / 60.0f); }

    static bool Shown(const RectTransform* pointer) { return pointer->sceneObject()->ActiveSelf(); }
    static glm::vec3 At(const RectTransform* pointer) {
        return pointer->sceneObject()->transform().Position();
    }
    // The looked-up button is dereferenced unchecked, so ask only for a type that has a button in
    // this world, which rules out RodEnhance.
    glm::vec3 ButtonAt(U type) const {
        return stat.GetUpgradeButton(type)->sceneObject()->transform().Position();
    }
    // Projects with the camera as it stands at the moment of the call, so an expectation must be
    // taken again after the camera moves. Depth is replaced by 0 to match the flat positions of
    // the pointers.
    glm::vec3 ScreenOf(glm::vec3 world) const {
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y, 0.0f};
    }
    glm::vec3 LockScreen() const { return ScreenOf(level->initLockObject->transform().Position()); }
    RectTransform* Finger() const { return tutorialUI->fingerRoot; }
    RectTransform* Arrow() const { return tutorialUI->arrowRoot; }
    RectTransform* UnlockFinger() const { return tutorialUI->unlockFungerRoot; }
    Corvel::GameEvent& Events() { return *host->gameEvent; }
    // Every event some step waits for, once each, except the one named.
    void RaiseEveryOtherEvent(int except) {
        // The numbers are the indices used by the `awaited` column of the step table. Passing -1
        // matches none of them, so all six events are raised. The grounded and caught events carry
        // null, so handlers have to cope with having no character.
        auto& e = Events();
        if (except != 0) e.onAddCharacterButtonPushed.Raise();
        if (except != 1) e.onGroundedSpawnCharacter.Raise(nullptr);
        if (except != 2) e.onCharacterPlacedFishingSpot.Raise();
        if (except != 3) e.onCaughtFish.Raise(nullptr, nullptr);
        if (except != 4) e.onCharacterMerged.Raise();
        if (except != 5) e.onUnlockObject.Raise();
    }

    Scene scene{"test"};
    GameStat stat;
    FishingSpotComponent spot;
    Camera* camera = nullptr;
    TutorialUI* tutorialUI = nullptr;
    UpgradeUI* upgradeUI = nullptr;
    GamePlayUI* gamePlayUI = nullptr;
    Level* level = nullptr;
    Stage* stage = nullptr;
    ObjectLockComponent* lock = nullptr;
    std::unique_ptr<Corvel::MasterSystem> host;
    TutorialSystem* tutorial = nullptr;

    std::vector<TutorialState> saved;
    std::map<UpgradeType, bool> forced;
    std::vector<Stage*> levelledUp;
    TutorialState stepAtLevelUp = T::AddHuman;
    int finished = 0;
};

// Gives each TEST_F a new world through the base class. Tests that loop over a table use plain
// TEST and build a TutorialWorld inside the loop, so that no case inherits the step, probes or
// lock state of the one before.
class TutorialSteps : public ::testing::Test, public TutorialWorld {};

TEST_F(TutorialSteps, AFirstRunIsLedThroughEveryStepWithItsPointerRestrictionsAndSaves) {
    Load(T::AddHuman);
    EXPECT_TRUE(Shown(Arrow()));
    EXPECT_EQ(At(Arrow()), ButtonAt(U::AddCharacter) + glm::vec3(0, 300, 0));
    EXPECT_FALSE(gamePlayUI->leftAreaMoveButton->sceneObject()->ActiveSelf());
    EXPECT_FALSE(gamePlayUI->rightAreaMoveButton->sceneObject()->ActiveSelf());
    // AddCharacter has no entry: the first step holds back the other three types and does not
    // announce the one the player needs.
    EXPECT_EQ(forced,
              (std::map<U, bool>{{U::Merge, false}, {U::Incomeup, false}, {U::RodEnhance, false}}));
    EXPECT_TRUE(saved.empty());  // a load changes no step

    Events().onAddCharacterButtonPushed.Raise();
    EXPECT_EQ(saved, std::vector<T>{T::PutHuman});
    EXPECT_FALSE(Shown(Arrow()));
    EXPECT_FALSE(forced[U::AddCharacter]);
    EXPECT_FALSE(Shown(Finger()));  // he is still falling

    const glm::vec3 ground(2.0f, 0.0f, 5.0f);
    // He is created after the load, as a purchase in play would do it. Spawning alone must not
    // bring up the finger; the grounded event below does that.
    CharacterComponent* first = Fisherman(ground, false);
    Events().onGroundedSpawnCharacter.Raise(first);
    EXPECT_TRUE(Shown(Finger()));
    EXPECT_EQ(At(Finger()), ScreenOf(ground) + glm::vec3(-20, 150, 0));

    Events().onCharacterPlacedFishingSpot.Raise();
    EXPECT_FALSE(Shown(Finger()));
    // Placing him ends the pointing but not the step. The step moves on with the first catch, so
    // the player sees what the spot is for before being asked to buy again.
    EXPECT_EQ(stat.currentTutorial, T::PutHuman);

    Events().onCaughtFish.Raise(nullptr, nullptr);
    EXPECT_EQ(stat.currentTutorial, T::TwoAddHuman);
    EXPECT_EQ(saved.back(), T::TwoAddHuman);
    EXPECT_TRUE(Shown(Arrow()));
    EXPECT_EQ(At(Arrow()), ButtonAt(U::AddCharacter) + glm::vec3(0, 300, 0));

    // This step needs two purchases: the first is counted and leaves the step alone, the second
    // moves on to Merge.
    Events().onAddCharacterButtonPushed.Raise();
    EXPECT_EQ(stat.currentTutorial, T::TwoAddHuman);
    Events().onAddCharacterButtonPushed.Raise();
    EXPECT_EQ(stat.currentTutorial, T::Merge);
    EXPECT_EQ(forced, (std::map<U, bool>{{U::AddCharacter, false},
                                         {U::Merge, true},
                                         {U::Incomeup, false},
                                         {U::RodEnhance, false}}));
    EXPECT_EQ(At(Arrow()), ButtonAt(U::Merge) + glm::vec3(0, 300, 0));

    Events().onCharacterMerged.Raise();
    EXPECT_EQ(stat.currentTutorial, T::Unlock);
    EXPECT_EQ(stage->currentLevel, 1);
    EXPECT_EQ(levelledUp, std::vector<Stage*>{stage});
    // The record saved with the new stage level already holds the new step.
    EXPECT_EQ(stepAtLevelUp, T::Unlock);
    EXPECT_FALSE(Shown(Arrow()));
    EXPECT_TRUE(Shown(UnlockFinger()));
    EXPECT_EQ(At(UnlockFinger()), LockScreen());

    Events().onUnlockObject.Raise();
    EXPECT_EQ(stat.currentTutorial, T::Finish);
    EXPECT_FALSE(Shown(UnlockFinger()));
    EXPECT_EQ(forced, (std::map<U, bool>{{U::AddCharacter, true},
                                         {U::Merge, true},
                                         {U::Incomeup, true},
                                         {U::RodEnhance, true}}));
    EXPECT_EQ(finished, 1);
    // PutHuman appears three times because progress inside that step is announced again without a
    // change of step. The first entry comes from the purchase, and the other two arrive before the
    // catch brings TwoAddHuman. The remaining steps are announced once each.
    EXPECT_EQ(saved, (std::vector<T>{T::PutHuman, T::PutHuman, T::PutHuman, T::TwoAddHuman,
                                     T::Merge, T::Unlock, T::Finish}));
    EXPECT_FALSE(tutorial->IsRunning());

    // Finished for good: nothing it waited for moves it again.
    RaiseEveryOtherEvent(-1);
    EXPECT_EQ(stat.currentTutorial, T::Finish);
    EXPECT_EQ(stage->currentLevel, 1);
    EXPECT_EQ(finished, 1);
}

// Each step hears only its own event: the others leave it where it is.
TEST(TutorialStepsTable, EachStepWaitsOnlyForItsOwnEvent) {
    struct Case {
        T saved;
        bool atSpot;
        int awaited;  // index of RaiseEveryOtherEvent's events
        T next;
    };
    // PutHuman has two rows because what it waits for depends on the fisherman. Unplaced, it waits
    // for the placing, and a catch raised before that must not move it. Already at a spot, the
    // catch moves it on. In the TwoAddHuman row `next` equals `saved`, since one purchase is only
    // half of what it needs.
    const std::vector<Case> cases{
        {T::AddHuman, false, 0, T::PutHuman},   {T::PutHuman, false, 2, T::PutHuman},
        {T::PutHuman, true, 3, T::TwoAddHuman}, {T::TwoAddHuman, false, 0, T::TwoAddHuman},
        {T::Merge, false, 4, T::Unlock},        {T::Unlock, false, 5, T::Finish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.saved));
        TutorialWorld world;
        // The fisherman must exist before the load. Without him the PutHuman rows would fall back
        // to AddHuman and test something else.
        world.Fisherman({0, 0, 5}, c.atSpot);
        world.Load(c.saved);
        world.saved.clear();  // a load may save the step it resumes
        world.RaiseEveryOtherEvent(c.awaited);
        EXPECT_EQ(world.stat.currentTutorial, c.saved);
        EXPECT_TRUE(world.saved.empty());
        // Outside the Merge row the merged event is among those raised, so this also shows that a
        // merge in the wrong step gives no stage level.
        EXPECT_EQ(world.stage->currentLevel, 0);
        // The placing step's own event only hides the finger; it waits on for the catch.
        if (c.awaited == 0) world.Events().onAddCharacterButtonPushed.Raise();
        if (c.awaited == 2) world.Events().onCharacterPlacedFishingSpot.Raise();
        if (c.awaited == 3) world.Events().onCaughtFish.Raise(nullptr, nullptr);
        if (c.awaited == 4) world.Events().onCharacterMerged.Raise();
        if (c.awaited == 5) world.Events().onUnlockObject.Raise();
        EXPECT_EQ(world.stat.currentTutorial, c.next);
    }
}

TEST(TutorialStepsTable, ALoadResumesAtTheSavedStepWithItsPointerAndRestrictions) {
    struct Case {
        T saved;
        bool atSpot;
        const char* shown;  // "arrow-add", "arrow-merge", "finger", "unlock" or ""
        std::vector<U> off;
    };
    const std::vector<Case> cases{
        {T::AddHuman, false, "arrow-add", {U::Merge, U::Incomeup, U::RodEnhance}},
        {T::PutHuman, false, "finger", {U::AddCharacter, U::Merge, U::Incomeup, U::RodEnhance}},
        // Already at a spot: no finger, the next catch moves on.
        {T::PutHuman, true, "", {U::AddCharacter, U::Merge, U::Incomeup, U::RodEnhance}},
        {T::TwoAddHuman, false, "arrow-add", {U::Merge, U::Incomeup, U::RodEnhance}},
        {T::Merge, false, "arrow-merge", {U::AddCharacter, U::Incomeup, U::RodEnhance}},
        // The rod upgrade stays held until the end, across a restart too.
        {T::Unlock, false, "unlock", {U::RodEnhance}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.saved));
        TutorialWorld world;
        const glm::vec3 ground(-3.0f, 0.0f, 4.0f);
        world.Fisherman(ground, c.atSpot);
        world.Load(c.saved);
        // One frame runs before the checks, so a pointer that the load placed correctly but the
        // per-frame update moved or hid would be caught.
        world.Frame();
        const std::string shown = c.shown;
        EXPECT_EQ(world.stat.currentTutorial, c.saved);
        EXPECT_TRUE(world.tutorial->IsRunning());
        EXPECT_TRUE(world.tutorialUI->sceneObject()->ActiveSelf());
        EXPECT_FALSE(world.gamePlayUI->leftAreaMoveButton->sceneObject()->ActiveSelf());
        // rfind with start 0 can match only at the beginning, which makes it a prefix test:
        // "arrow-add" gives 0 and counts as an arrow, while "finger" gives npos and does not.
        EXPECT_EQ(TutorialWorld::Shown(world.Arrow()), shown.rfind("arrow", 0) == 0);
        EXPECT_EQ(TutorialWorld::Shown(world.Finger()), shown == "finger");
        EXPECT_EQ(TutorialWorld::Shown(world.UnlockFinger()), shown == "unlock");
        if (shown == "arrow-add") {
            EXPECT_EQ(TutorialWorld::At(world.Arrow()),
                      world.ButtonAt(U::AddCharacter) + glm::vec3(0, 300, 0));
        }
        if (shown == "arrow-merge") {
            EXPECT_EQ(TutorialWorld::At(world.Arrow()),
                      world.ButtonAt(U::Merge) + glm::vec3(0, 300, 0));
        }
        if (shown == "finger") {
            EXPECT_EQ(TutorialWorld::At(world.Finger()),
                      world.ScreenOf(ground) + glm::vec3(-20, 150, 0));
        }
        if (shown == "unlock") {
            EXPECT_EQ(TutorialWorld::At(world.UnlockFinger()), world.LockScreen());
        }
        // The expected map holds false entries alone, so a load that announced some type as
        // switched on would fail here too. For Unlock that means exactly one entry, RodEnhance.
        std::map<U, bool> off;
        for (U type : c.off) off[type] = false;
        EXPECT_EQ(world.forced, off);
    }
}

TEST_F(TutorialSteps, ResumingTheTwoPurchasesAsksForTwoMore) {
    Fisherman({0, 0, 5}, true);
    Load(T::TwoAddHuman);
    Events().onAddCharacterButtonPushed.Raise();
    // The count starts from 0 after a load, whatever was bought earlier, so one purchase gives 1
    // and the step stays.
    EXPECT_EQ(tutorial->addButtonPushCount, 1);
    EXPECT_EQ(stat.currentTutorial, T::TwoAddHuman);
    Events().onAddCharacterButtonPushed.Raise();
    EXPECT_EQ(stat.currentTutorial, T::Merge);
    // Counted no further once the step is over.
    Events().onAddCharacterButtonPushed.Raise();
    EXPECT_EQ(tutorial->addButtonPushCount, 2);
}

TEST(TutorialStepsTable, OffTheTutorialOrFinishedOnlyTheOverlayIsHidden) {
    struct Case {
        const char* what;
        bool isTutorial;
        T saved;
    };
    for (const Case& c :
         {Case{"finished", true, T::Finish}, Case{"another level", false, T::AddHuman}}) {
        SCOPED_TRACE(c.what);
        TutorialWorld world;
        world.level->isTutorial = c.isTutorial;
        // The button is switched on beforehand so that the later check can show that the load did
        // not hide it, as it does while the tutorial runs.
        world.gamePlayUI->leftAreaMoveButton->sceneObject()->SetActive(true);
        world.Load(c.saved);
        EXPECT_FALSE(world.tutorialUI->sceneObject()->ActiveSelf());
        EXPECT_FALSE(world.tutorial->IsRunning());
        EXPECT_TRUE(world.forced.empty());
        EXPECT_TRUE(world.gamePlayUI->leftAreaMoveButton->sceneObject()->ActiveSelf());
        world.RaiseEveryOtherEvent(-1);
        world.Frame();
        EXPECT_EQ(world.stat.currentTutorial, c.saved);
        EXPECT_TRUE(world.saved.empty());
        EXPECT_EQ(world.stage->currentLevel, 0);
    }
}

TEST(TutorialStepsTable, TheArrowOffsetFollowsTheScreenHeight) {
    struct Case {
        int height;
        float rise;
    };
    // The rise is in proportion to the height, 300 / 1920 = 0.15625 of it: 960 gives 150 and 2400
    // gives 375. The width stays at 1080 and plays no part in the expected values.
    for (const Case& c : {Case{1920, 300.0f}, Case{960, 150.0f}, Case{2400, 375.0f}}) {
        SCOPED_TRACE(c.height);
        TutorialWorld world;
        // Has to come after the world is built, because its constructor resets the screen, and
        // before the load, so that the offset is worked out for this height.
        Screen::SetResolution(1080, c.height);
        world.Load(T::AddHuman);
        EXPECT_FLOAT_EQ(world.tutorial->arrowOffset.y, c.rise);
        // The same rise above the button in every step that shows the arrow.
        EXPECT_EQ(TutorialWorld::At(world.Arrow()),
                  world.ButtonAt(U::AddCharacter) + glm::vec3(0, c.rise, 0));
        // Enters the merge step's setup directly, without the events that lead there, because only
        // the arrow's placement matters here.
        world.tutorial->SetupMergeTutorial();
        EXPECT_EQ(TutorialWorld::At(world.Arrow()),
                  world.ButtonAt(U::Merge) + glm::vec3(0, c.rise, 0));
    }
}

TEST_F(TutorialSteps, PointersFollowWhatTheyPointAt) {
    CharacterComponent* first = Fisherman({1, 0, 5}, false);
    Load(T::PutHuman);
    // The fisherman dropped elsewhere on the island: the finger goes with him.
    first->owner->transform->SetPosition({-2.0f, 0.0f, 8.0f});
    Frame();
    EXPECT_EQ(At(Finger()), ScreenOf({-2.0f, 0.0f, 8.0f}) + glm::vec3(-20, 150, 0));

    tutorial->SetupMergeTutorial();
    // The button is moved after the arrow was placed, so only the per-frame update can bring the
    // arrow along. The expected y of 360 is the new 60 plus the rise of 300.
    stat.GetUpgradeButton(U::Merge)->sceneObject()->transform().SetPosition({500, 60, 0});
    Frame();
    EXPECT_EQ(At(Arrow()), glm::vec3(500, 360, 0));

    tutorial->SetupUnlockTutorial();
    EXPECT_EQ(At(UnlockFinger()), LockScreen());
    const glm::vec3 before = At(UnlockFinger());
    // The camera flies on to the next viewpoint: the finger stays on the lock.
    for (int i = 1; i <= 5; ++i) {
        camera->sceneObject()->transform().SetPosition({2.0f * i, 10.0f + i, -20.0f + 3.0f * i});
        Frame();
        EXPECT_EQ(At(UnlockFinger()), LockScreen()) << i;
    }
    // Guards the loop above: if the camera moves had not shifted the lock on the screen, a finger
    // that stood still would have passed as well.
    EXPECT_NE(At(UnlockFinger()), before);
}

// A restart in the placing step with nobody left to place (the record lost him) asks for
// a purchase again instead of pointing at nothing forever.
TEST_F(TutorialSteps, PlacingWithNobodyToPlaceGoesBackToTheFirstPurchase) {
    Load(T::PutHuman);
    EXPECT_EQ(stat.currentTutorial, T::AddHuman);
    // The step back is announced like any other change, so the record no longer holds a step that
    // cannot be finished.
    EXPECT_EQ(saved, std::vector<T>{T::AddHuman});
    EXPECT_TRUE(Shown(Arrow()));
    EXPECT_FALSE(Shown(Finger()));
    // AddCharacter is announced as on here, unlike in a first run where it has no entry. The
    // placing step holds that button back, and without releasing it the player could not make the
    // purchase now asked for.
    EXPECT_EQ(forced, (std::map<U, bool>{{U::AddCharacter, true},
                                         {U::Merge, false},
                                         {U::Incomeup, false},
                                         {U::RodEnhance, false}}));
    Events().onAddCharacterButtonPushed.Raise();
    // The argument is evaluated first, so the new fisherman's entity is announced before he is
    // reported as grounded.
    Events().onGroundedSpawnCharacter.Raise(Fisherman({0, 0, 5}, false));
    EXPECT_EQ(stat.currentTutorial, T::PutHuman);
    EXPECT_TRUE(Shown(Finger()));
}

// The pointed-at lock bought before its step (or paid just before a restart): waiting for
// another unlock would hold the tutorial until the dearest lock is bought.
TEST(TutorialStepsTable, TheUnlockStepEndsAtOnceWhenTheLockIsAlreadyOpen) {
    struct Case {
        const char* what;
        // A function is used because the two cases differ in order: one opens the lock after
        // loading Merge and arrives at Unlock through the merge, the other opens it before loading
        // Unlock directly.
        std::function<void(TutorialWorld&)> reach;
    };
    const std::vector<Case> cases{
        {"merged after buying the lock",
         [](TutorialWorld& w) {
             w.Load(T::Merge);
             w.lock->isLock = false;
             w.Events().onCharacterMerged.Raise();
         }},
        {"restarted during the unlock",
         [](TutorialWorld& w) {
             w.lock->isLock = false;
             w.Load(T::Unlock);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialWorld world;
        c.reach(world);
        EXPECT_EQ(world.stat.currentTutorial, T::Finish);
        // Finishing must be announced once even though no unlock event was raised, and the later
        // event must not raise the count.
        EXPECT_EQ(world.finished, 1);
        EXPECT_FALSE(TutorialWorld::Shown(world.UnlockFinger()));
        EXPECT_TRUE(world.forced[U::RodEnhance]);
        EXPECT_EQ(world.saved.back(), T::Finish);
        // The lock system's own announcement, when it comes, changes nothing more.
        world.Events().onUnlockObject.Raise();
        EXPECT_EQ(world.finished, 1);
    }
}

TEST_F(TutorialSteps, AMissingButtonLeavesTheArrowWhereItWasShown) {
    Fisherman({0, 0, 5}, true);
    upgradeUI->upgradeButtons.erase(upgradeUI->upgradeButtons.begin() + 1);  // no merge button
    Load(T::TwoAddHuman);
    // Kept from the purchase step, where the AddCharacter button still exists, at (150, 340, 0).
    // The merge step finds no button to move to, so the arrow has to be in this same place
    // afterwards.
    const glm::vec3 atAdd = At(Arrow());
    Events().onAddCharacterButtonPushed.Raise();
    Events().onAddCharacterButtonPushed.Raise();
    EXPECT_EQ(stat.currentTutorial, T::Merge);
    Frame();
    EXPECT_TRUE(Shown(Arrow()));
    EXPECT_EQ(At(Arrow()), atAdd);
}

// Broken content in play: no overlay, no lock, no stage, no camera. Nothing crashes and
// the steps still move on.
TEST_F(TutorialSteps, MissingPiecesAreSkipped) {
    // Only the pointers in stat and the level are cut, before the load, so the setup of the step
    // meets the gaps as well as the frame update and the events. The objects themselves stay in
    // the scene.
    stat.tutorialUI = nullptr;
    stat.gamePlayUI = nullptr;
    stat.upgradeUI = nullptr;
    stat.mainCamera = nullptr;
    stat.currentStage = nullptr;
    level->initLockObject = nullptr;
    Load(T::Merge);
    Frame();
    Events().onCharacterMerged.Raise();
    // A missing lock object must not count as an open lock: the step is reached and waits for the
    // unlock event instead of finishing at once.
    EXPECT_EQ(stat.currentTutorial, T::Unlock);
    // Without a current stage there is nothing to level up, so no level-up is announced, yet the
    // merge still moves the tutorial on.
    EXPECT_TRUE(levelledUp.empty());
    Frame();
    Events().onUnlockObject.Raise();
    EXPECT_EQ(stat.currentTutorial, T::Finish);
}

}  // namespace
