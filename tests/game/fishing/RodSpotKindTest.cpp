// The rod cycle in a small world built in code: one rod spot with two places, fishermen
// facing +z with a rod whose hook is a child, a fish of weight 10 (slowness 1 at
// weightToDownSpeed 0.1), a catch of 3 power, and time in frames of 1/64 s so that the
// throw (1 s) is exactly 64 frames and the lift (0.5 s) 32.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/ECSDefinition.h"
#include "framework/EntityComponent.h"
#include "framework/GameEvent.h"
#include "framework/MasterSystem.h"
#include "framework/TypeRegistrar.h"
#include "game/GameTypes.h"
#include "game/fishing/FishingSpotSystem.h"
#include "game/fishing/RodSpotKind.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishData.h"
#include "game/model/FishingRod.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "game/model/ResourcesData.h"
#include "game/model/RodFishingComponent.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

// Drives the rod fishing cycle of throw, wait, pull and lift by hand and checks its timing,
// positions and events. The fixture builds a host with one fishing system, a spot with two places
// and tuning values that give round numbers. Place puts a fisherman at a place and raises the
// start event, Frames steps the host in fixed time, and FramesIn measures how long a rod state
// lasts. Lifts reach the tests through a subscription that stores them with their frame number. A
// step of 1/64 is an exact binary fraction, so summed time stays exact.
constexpr float Frame = 1.0f / 64.0f;
// Follows from rodThrowPeriod in the fixture: 1.0 / (1/64) = 64. The two must change together, as
// must UpFrames and rodUpPeriod.
constexpr int ThrowFrames = 64;
constexpr int UpFrames = 32;
// The bite comes at 2 power and the lift at 3, so at one power a second the wait takes 128 frames
// and the pull 64.
constexpr float CollectPower = 3.0f;
constexpr float RodDistance = 5.0f;

// How close two positions computed through the scene's parents must be.
constexpr float Close = 1e-5f;

// gtest builds a new fixture for each test, so host, spot, lifts and frame counter start fresh
// there; cases looped inside one test share them.
class RodFishing : public ::testing::Test {
protected:
    RodFishing() {
        // The entity definitions are static state, so they are cleared before this fixture
        // registers its own, and again in the destructor.
        Corvel::ECSDefinitionReset::Run();
        Corvel::TypeRegistrar registrar;
        RegisterGameTypes(registrar);
        registrar.DeclareEntityTypes();
        Corvel::ECSDefinition::Init();

        resources.rodThrowPeriod = 1.0f;
        resources.rodUpPeriod = 0.5f;
        resources.weightToDownSpeed = 0.1f;
        // With a step of 0.5, two rod levels give a factor of 1 + 2 × 0.5 = 2, which halves the
        // frame counts exactly.
        resources.rodEnhanceSpeedStep = 0.5f;
        fish.weight = 10.0f;
        // The list holds the address of fish, so a test that changes fish.weight later changes the
        // listed fish too.
        stat.fishDatas.push_back({static_cast<FishType>(0), &fish});
        stat.currentBaseSpeed = 1.0f;
        stat.fishingCollectPower = CollectPower;
        stat.rodDistance = RodDistance;

        std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
        systems.push_back(std::make_unique<FishingSpotSystem>());
        host = std::make_unique<Corvel::MasterSystem>(&stat, std::move(systems));
        // The cast holds because FishingSpotSystem is the only system handed over, and so sits at
        // index 0. The host keeps ownership; this is a plain view of it.
        fishing = static_cast<FishingSpotSystem*>(host->systems[0].get());
        fishing->resources = &resources;
        host->gameEvent->onAccumulateRodPower.Subscribe(
            this, [this](CharacterComponent* who, FishingSpotComponent* where) {
                lifts.push_back({frame, who, where});
            });
        // Needs the host already built, because MakeSpot announces the spot through the host's
        // events.
        MakeSpot();
        host->OnLoaded();
    }

    ~RodFishing() override {
        // The host goes first, while the definitions, the scene and the stat it points to still
        // exist.
        host.reset();
        Corvel::ECSDefinitionReset::Run();
    }

    void MakeSpot() {
        SceneObject* root = level.CreateObject("RodSpot");
        auto component = std::make_unique<FishingSpotComponent>();
        // The places sit at x -2 and +2 below the root, so Place(0) works on the left and Place(1)
        // on the right.
        for (float x : {-2.0f, 2.0f}) {
            SceneObject* place = level.CreateObject("Place");
            place->transform().SetParent(&root->transform(), false);
            place->transform().localPosition = {x, 0.0f, 0.0f};
            component->characterFishingSpots.push_back({});
            component->characterFishingSpots.back().spotTransform = &place->transform();
        }
        // Taken before the component is moved into the entity, since the unique_ptr is empty
        // afterwards. The object itself stays where it is, so the pointer remains good.
        spot = component.get();
        auto* authored = root->AddBehaviour<Corvel::EntityComponent>();
        authored->components.push_back(std::move(component));
        authored->components.push_back(std::make_unique<RodFishingComponent>());
        // Raised last, when the entity already carries both the spot and its rod component.
        host->gameEvent->onSpawnedEntity.Raise(authored->ToEntity());
    }

    // A fisherman with his rod who takes the place, as the walk there ends.
    CharacterComponent* Place(int place, float additionalSpeed = 0.0f) {
        SceneObject* object = level.CreateObject("Fisherman");
        SceneObject* rodObject = level.CreateObject("Rod");
        rodObject->transform().SetParent(&object->transform(), false);
        // The hook hangs below the rod and the rod below the fisherman, with no offsets set here,
        // so a hook at local zero is at the fisherman's own position.
        SceneObject* hook = level.CreateObject("Hook");
        hook->transform().SetParent(&rodObject->transform(), false);
        auto* rod = rodObject->AddBehaviour<FishingRod>();
        // rodTransform is the hook that flies, not the object carrying the FishingRod.
        rod->rodTransform = &hook->transform();
        rod->waterEffect = level.CreateObject("Splash");
        rod->waterEffect->SetActive(false);
        // Rod and splash both start hidden, so a test that finds them active knows the cycle
        // switched them on.
        rodObject->SetActive(false);

        auto* authored = object->AddBehaviour<Corvel::EntityComponent>();
        auto character = std::make_unique<CharacterComponent>();
        character->animator = object->AddBehaviour<Animator>();
        character->fishingRod = rod;
        character->additionalSpeed = additionalSpeed;
        character->currentState = CharacterState::Work;
        character->isInitial = true;  // his fish is the first of the list
        CharacterComponent* result = character.get();
        authored->components.push_back(std::move(character));
        host->gameEvent->onSpawnedEntity.Raise(authored->ToEntity());
        CharacterFishingSpot& entry = spot->characterFishingSpots[static_cast<size_t>(place)];
        // He must stand at the place before the start event: the throw's start and target points
        // are set while that event is handled.
        object->transform().SetPositionAndRotation(entry.spotTransform->Position(),
                                                   entry.spotTransform->Rotation());
        // Passes the address of an element of the spot's vector, which holds as long as no place
        // is added or removed.
        host->gameEvent->onStartFishing.Raise(result, spot, &entry);
        return result;
    }
    // Hands over the same entry that Place used, so the place number must match the one he took.
    void Leave(CharacterComponent* fisherman, int place) {
        host->gameEvent->onFinishFishing.Raise(
            fisherman, spot, &spot->characterFishingSpots[static_cast<size_t>(place)]);
    }

    // The counter goes up before the update, so a lift raised during the first update is stamped
    // with frame 1.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            host->OnUpdate(Frame);
        }
    }
    // Frames until the rod leaves `state`; -1 if it is still in it after `limit`.
    int FramesIn(const CharacterComponent* fisherman, FishingRodState state, int limit = 2000) {
        // The state is read after each frame, so the result includes the frame that made the
        // change. The rod must be in the given state at the call; otherwise the answer is 1
        // whatever happens.
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            if (fisherman->fishingRod->currentState != state) return n;
        }
        return -1;
    }
    // The position in the world, not the local one, so it can be compared with places and targets.
    static glm::vec3 Hook(const CharacterComponent* fisherman) {
        return fisherman->fishingRod->rodTransform->Position();
    }

    struct Lift {
        int frame;
        CharacterComponent* fisherman;
        FishingSpotComponent* spot;
    };

    Scene level{"level"};
    ResourcesData resources;
    FishData fish;
    // Passed to the host by address and read during the updates, so a test can change a value such
    // as rodLevel between cases.
    GameStat stat;
    std::unique_ptr<Corvel::MasterSystem> host;
    FishingSpotSystem* fishing = nullptr;
    // Owned by the entity component in the scene; kept here so the tests can reach the places.
    FishingSpotComponent* spot = nullptr;
    int frame = 0;
    std::vector<Lift> lifts;
};

TEST_F(RodFishing, TheThrowFliesTheHookRodDistanceAheadOverTheThrowPeriod) {
    CharacterComponent* fisherman = Place(1);
    FishingRod* rod = fisherman->fishingRod;
    EXPECT_TRUE(rod->sceneObject()->ActiveSelf());
    EXPECT_EQ(rod->currentState, FishingRodState::Throw);
    const glm::vec3 from(2.0f, 0.0f, 0.0f);
    const glm::vec3 to(2.0f, 0.0f, RodDistance);
    // No frame has run yet: the start event alone sets up the whole curve.
    EXPECT_LT(glm::distance(rod->startPos, from), Close);
    EXPECT_LT(glm::distance(rod->targetPos, to), Close);
    EXPECT_LT(
        glm::distance(rod->controlPos,
                      (from + to) * 0.5f + glm::vec3(0.0f, RodSpotKind::rodControlHeight, 0.0f)),
        Close);

    Frames(ThrowFrames / 2);  // half way along the curve: at its top
    // Half way, a quadratic curve weighs its ends by 1/4 and its control point by 1/2. Both ends
    // lie at y 0, so the height is half of rodControlHeight.
    EXPECT_NEAR(Hook(fisherman).y, RodSpotKind::rodControlHeight / 2.0f, 1e-4f);
    EXPECT_EQ(rod->currentState, FishingRodState::Throw);
    Frames(ThrowFrames / 2);
    EXPECT_EQ(rod->currentState, FishingRodState::Wait);
    EXPECT_LT(glm::distance(Hook(fisherman), to), Close);
    EXPECT_LT(glm::distance(rod->waterEffect->transform().Position(), to), Close);
    EXPECT_FALSE(rod->waterEffect->ActiveSelf());  // shown only from the bite on
    EXPECT_EQ(rod->currentFishData, &fish);
    EXPECT_FLOAT_EQ(rod->currentSpeed, 1.0f);
}

// Power runs at (1 + additionalSpeed) × base × rod-level factor ÷ (weight × weightToDownSpeed):
// the bite comes at two thirds of the catch power, the lift at all of it.
TEST_F(RodFishing, WaitAndPullLastAsLongAsThePowerTakes) {
    // Frames are power / speed × 64. A fish of weight 20 has slowness 20 × 0.1 = 2, so power comes
    // at 0.5 a second: 2 / 0.5 × 64 = 256 frames of waiting and 128 of pulling.
    struct Case {
        const char* what;
        float additionalSpeed;
        float weight;
        int rodLevel;
        int waitFrames;  // 2 power
        int pullFrames;  // 1 more
    } cases[] = {
        {"a plain fisherman", 0.0f, 10.0f, 0, 128, 64},
        {"a faster fisherman", 1.0f, 10.0f, 0, 64, 32},
        {"a heavier fish", 0.0f, 20.0f, 0, 256, 128},
        {"a fish of no weight counts as slowness 1", 0.0f, 0.0f, 0, 128, 64},
        {"two rod levels double the speed", 0.0f, 10.0f, 2, 64, 32},
        {"a damaged negative rod level buys nothing", 0.0f, 10.0f, -3, 128, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Weight and rod level are set before the fisherman starts, so they hold for the whole
        // cycle measured below.
        fish.weight = c.weight;
        stat.rodLevel = c.rodLevel;
        lifts.clear();
        // A new fisherman for each case starts with no gathered power, so nothing is carried over
        // from the case before.
        CharacterComponent* fisherman = Place(0, c.additionalSpeed);
        FishingRod* rod = fisherman->fishingRod;
        EXPECT_EQ(FramesIn(fisherman, FishingRodState::Throw), ThrowFrames);
        EXPECT_EQ(FramesIn(fisherman, FishingRodState::Wait), c.waitFrames);
        EXPECT_EQ(rod->currentState, FishingRodState::Pull);
        EXPECT_TRUE(rod->waterEffect->ActiveSelf());
        // The bite itself raises no event; only the full catch power does.
        EXPECT_TRUE(lifts.empty());
        EXPECT_EQ(FramesIn(fisherman, FishingRodState::Pull), c.pullFrames);
        EXPECT_EQ(rod->currentState, FishingRodState::Up);
        ASSERT_EQ(lifts.size(), 1u);
        EXPECT_EQ(lifts[0].fisherman, fisherman);
        EXPECT_EQ(lifts[0].spot, spot);
        // Exactly 0, so the next catch starts from nothing.
        EXPECT_EQ(fisherman->powerCount, 0.0f);
        EXPECT_FALSE(rod->waterEffect->ActiveSelf());
        // Frees place 0, which the next case gives to another fisherman.
        Leave(fisherman, 0);
    }
}

TEST_F(RodFishing, TheLiftReelsTheHookInAndTheNextThrowFollows) {
    CharacterComponent* fisherman = Place(0);
    FishingRod* rod = fisherman->fishingRod;
    // 64 frames of throw, 128 of wait and 64 of pull end on the very frame that starts the lift.
    Frames(ThrowFrames + 128 + 64);
    ASSERT_EQ(rod->currentState, FishingRodState::Up);
    // The lift runs the throw backwards: it starts where the hook landed and ends at the
    // fisherman.
    EXPECT_LT(glm::distance(rod->startPos, glm::vec3(-2.0f, 0.0f, RodDistance)), Close);
    EXPECT_LT(glm::distance(rod->targetPos, glm::vec3(-2.0f, 0.0f, 0.0f)), Close);
    EXPECT_EQ(FramesIn(fisherman, FishingRodState::Up), UpFrames);
    EXPECT_EQ(rod->currentState, FishingRodState::Throw);
    // The hook is back at its rest position, so the next throw starts at the rod and no offset
    // builds up from catch to catch.
    EXPECT_LT(glm::distance(rod->rodTransform->localPosition, glm::vec3(0.0f)), Close);
    EXPECT_LT(glm::distance(rod->targetPos, glm::vec3(-2.0f, 0.0f, RodDistance)), Close);
    // A second catch takes as long as the first.
    EXPECT_EQ(FramesIn(fisherman, FishingRodState::Throw), ThrowFrames);
    EXPECT_EQ(FramesIn(fisherman, FishingRodState::Wait), 128);
    EXPECT_EQ(FramesIn(fisherman, FishingRodState::Pull), 64);
    EXPECT_EQ(lifts.size(), 2u);
}

TEST_F(RodFishing, EachPlaceFishesOnItsOwnAndAHeldFishermanWaits) {
    CharacterComponent* left = Place(0);
    CharacterComponent* right = Place(1, 1.0f);
    // At speed 2 the right one needs 64 + 64 + 32 = 160 frames. The left one has then waited 96
    // frames and has 1.5 power, still short of the bite at 2.
    Frames(ThrowFrames + 64 + 32);  // the faster one's catch
    ASSERT_EQ(lifts.size(), 1u);
    EXPECT_EQ(lifts[0].fisherman, right);
    EXPECT_EQ(left->fishingRod->currentState, FishingRodState::Wait);

    // Picked up (Hold), he gathers nothing; an approach target (Effect) fishes on.
    left->currentState = CharacterState::Hold;
    right->currentState = CharacterState::Effect;
    const float held = left->powerCount;
    const float fishing = right->powerCount;
    Frames(10);
    EXPECT_EQ(left->powerCount, held);
    EXPECT_EQ(right->fishingRod->currentState, FishingRodState::Up);
    // Lift time counts from 0 after the catching frame, and ten steps of 1/64 add up without
    // rounding, so exact equality holds.
    EXPECT_EQ(right->fishingRod->movementTimeCount, 10 * Frame);
    EXPECT_EQ(right->powerCount, fishing);  // lifting gathers nothing either
}

TEST_F(RodFishing, LeavingPutsTheRodAwayAndComingBackThrowsAnew) {
    CharacterComponent* fisherman = Place(0);
    // Ten frames into the wait he has gathered some power but is far from a bite.
    Frames(ThrowFrames + 10);
    FishingRod* rod = fisherman->fishingRod;
    Leave(fisherman, 0);
    EXPECT_FALSE(rod->sceneObject()->ActiveSelf());
    EXPECT_EQ(spot->characterFishingSpots[0].fishingCharacter, nullptr);
    const float kept = fisherman->powerCount;
    Frames(10);  // nobody at the place: nothing moves
    EXPECT_EQ(fisherman->powerCount, kept);

    // The same fisherman starts at the other place, so the new throw cannot depend on the entry he
    // left.
    host->gameEvent->onStartFishing.Raise(fisherman, spot, &spot->characterFishingSpots[1]);
    EXPECT_TRUE(rod->sceneObject()->ActiveSelf());
    EXPECT_EQ(rod->currentState, FishingRodState::Throw);
    EXPECT_EQ(rod->movementTimeCount, 0.0f);
    EXPECT_EQ(fisherman->powerCount, kept);  // his power stays his
}

TEST_F(RodFishing, AFishermanWithoutARodOrSpotPartsChangesNothing) {
    CharacterComponent* fisherman = Place(0);
    // The rod disappears in the middle of a throw, while the fisherman still holds his place.
    fisherman->fishingRod = nullptr;
    // 256 frames is as long as a plain fisherman takes to his first lift, so a cycle that ran on
    // without the rod would show up in lifts.
    EXPECT_NO_FATAL_FAILURE(Frames(ThrowFrames * 4));
    EXPECT_TRUE(lifts.empty());
    // A start without a fisherman, then one without a spot, must both leave the valid entry they
    // name unoccupied.
    host->gameEvent->onStartFishing.Raise(nullptr, spot, &spot->characterFishingSpots[1]);
    host->gameEvent->onStartFishing.Raise(fisherman, nullptr, &spot->characterFishingSpots[1]);
    EXPECT_EQ(spot->characterFishingSpots[1].fishingCharacter, nullptr);
}

}  // namespace
