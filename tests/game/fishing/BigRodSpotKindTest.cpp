// The big rod's cycle in a small world built in code: one big-rod spot with three places,
// a wait of 2 and a pull of 1 second of cycle time, and frames of 1/64 s.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/ECSDefinition.h"
#include "framework/EntityComponent.h"
#include "framework/GameEvent.h"
#include "framework/MasterSystem.h"
#include "framework/TypeRegistrar.h"
#include "game/GameTypes.h"
#include "game/fishing/BigRodSpotKind.h"
#include "game/fishing/FishingSpotSystem.h"
#include "game/model/BigRodFishingComponent.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "game/model/ResourcesData.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

// Drives the real fishing system through its events and reads the outcome from the spot and rod
// components. The fixture builds one world for a test, Place and Leave raise the start and finish
// events that put fishermen on the rod or take them off, and Frames advances the cycle. A handler
// on the power event logs the current frame number in lifts, so a test can tell when a pull ended.
// 1/64 is exact in binary, so 128 frames add up to exactly 2 seconds and the expected frame
// numbers need no tolerance.
constexpr float Frame = 1.0f / 64.0f;
constexpr int PerSecond = 64;

class BigRodFishing : public ::testing::Test {
protected:
    BigRodFishing() {
        Corvel::ECSDefinitionReset::Run();
        Corvel::TypeRegistrar registrar;
        RegisterGameTypes(registrar);
        registrar.DeclareEntityTypes();
        Corvel::ECSDefinition::Init();
        stat.currentBaseSpeed = 1.0f;

        std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
        systems.push_back(std::make_unique<FishingSpotSystem>());
        host = std::make_unique<Corvel::MasterSystem>(&stat, std::move(systems));
        // The cast is unchecked and relies on FishingSpotSystem being the first system pushed
        // above.
        static_cast<FishingSpotSystem*>(host->systems[0].get())->resources = &resources;
        host->gameEvent->onAccumulateBigRodPower.Subscribe(
            this,
            [this](FishingSpotComponent*, BigRodFishingComponent*) { lifts.push_back(frame); });

        SceneObject* root = level.CreateObject("BigRodSpot");
        auto component = std::make_unique<FishingSpotComponent>();
        // Sized once, before anyone is placed: Place and Leave hand out addresses of these
        // elements, which a later resize could leave dangling.
        component->characterFishingSpots.resize(3);
        auto rod = std::make_unique<BigRodFishingComponent>();
        rod->waitPeriod = 2.0f;
        rod->pullPeriod = 1.0f;
        rod->waterEffect = level.CreateObject("Splash");
        // The raw pointers are taken before the moves below empty component and rod; the objects
        // themselves stay where they are, so spot and bigRod remain usable.
        spot = component.get();
        bigRod = rod.get();
        auto* authored = root->AddBehaviour<Corvel::EntityComponent>();
        authored->components.push_back(std::move(component));
        authored->components.push_back(std::move(rod));
        host->gameEvent->onSpawnedEntity.Raise(authored->ToEntity());
        host->OnLoaded();
    }

    ~BigRodFishing() override {
        // Members are destroyed only after this body has run, so the host is dropped by hand to
        // have its systems gone before the type definitions are reset.
        host.reset();
        Corvel::ECSDefinitionReset::Run();
    }

    // Spawns a fisherman already in the Work state and starts him fishing in the same call, with
    // no frame run in between. The place must be 0 to 2, as the index is not checked, and Leave
    // needs the same number later.
    CharacterComponent* Place(int place, float additionalSpeed = 0.0f) {
        SceneObject* object = level.CreateObject("Fisherman");
        auto* authored = object->AddBehaviour<Corvel::EntityComponent>();
        auto character = std::make_unique<CharacterComponent>();
        character->additionalSpeed = additionalSpeed;
        character->currentState = CharacterState::Work;
        CharacterComponent* result = character.get();
        authored->components.push_back(std::move(character));
        host->gameEvent->onSpawnedEntity.Raise(authored->ToEntity());
        host->gameEvent->onStartFishing.Raise(
            result, spot, &spot->characterFishingSpots[static_cast<size_t>(place)]);
        return result;
    }
    void Leave(CharacterComponent* fisherman, int place) {
        host->gameEvent->onFinishFishing.Raise(
            fisherman, spot, &spot->characterFishingSpots[static_cast<size_t>(place)]);
    }
    void Frames(int n, float dt = Frame) {
        for (int i = 0; i < n; ++i) {
            // Counted before the update, so a lift during the first frame is logged as 1, not 0.
            ++frame;
            host->OnUpdate(dt);
        }
    }

    Scene level{"level"};
    ResourcesData resources;
    GameStat stat;
    std::unique_ptr<Corvel::MasterSystem> host;
    FishingSpotComponent* spot = nullptr;
    BigRodFishingComponent* bigRod = nullptr;
    int frame = 0;
    std::vector<int> lifts;
};

TEST_F(BigRodFishing, TheFirstFishermanStartsTheRodAndTheLastStopsIt) {
    Frames(10);
    EXPECT_EQ(bigRod->currentRodState, FishingRodState::Idle);
    CharacterComponent* first = Place(0);
    EXPECT_EQ(bigRod->currentRodState, FishingRodState::Throw);
    Frames(10);
    ASSERT_EQ(bigRod->currentRodState, FishingRodState::Wait);
    const float count = bigRod->movementTimeCount;
    CharacterComponent* second = Place(1);  // joins the cycle under way
    EXPECT_EQ(bigRod->currentRodState, FishingRodState::Wait);
    EXPECT_EQ(bigRod->movementTimeCount, count);
    Leave(first, 0);
    EXPECT_EQ(bigRod->currentRodState, FishingRodState::Wait);
    Leave(second, 1);
    EXPECT_EQ(bigRod->currentRodState, FishingRodState::Idle);
    EXPECT_EQ(bigRod->currentSpeed, 0.0f);
    EXPECT_FALSE(bigRod->waterEffect->ActiveSelf());
    // Ten seconds is more than three full cycles of 3 seconds for one plain fisherman, so a rod
    // still running would have logged a lift.
    Frames(PerSecond * 10);
    EXPECT_TRUE(lifts.empty());
}

// Cycle time runs at the sum of (1 + additionalSpeed) over the fishermen standing there,
// times the base speed: the first frame casts, the wait ends at 2, the pull at 1 more.
TEST_F(BigRodFishing, TheCycleRunsAtTheSumOfItsFishermensSpeeds) {
    struct Case {
        const char* what;
        std::vector<float> fishermen;
        int pullFrame;  // the frame the pull begins
        int liftFrame;
    } cases[] = {
        {"one plain fisherman", {0.0f}, 128, 192},
        {"two add up", {0.0f, 0.0f}, 64, 96},
        {"a bonus counts", {1.0f, 2.0f}, 26, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CharacterComponent*> placed;
        for (std::size_t i = 0; i < c.fishermen.size(); ++i)
            placed.push_back(Place(static_cast<int>(i), c.fishermen[i]));
        frame = 0;
        lifts.clear();
        int pullFrame = -1;
        // The limit of 400 ends the loop if no lift comes; the slowest case needs 192 frames.
        while (frame < 400 && lifts.empty()) {
            Frames(1);
            if (pullFrame < 0 && bigRod->currentRodState == FishingRodState::Pull)
                pullFrame = frame;
        }
        EXPECT_EQ(pullFrame, c.pullFrame);
        ASSERT_EQ(lifts.size(), 1u);
        EXPECT_EQ(lifts[0], c.liftFrame);
        EXPECT_EQ(bigRod->currentRodState, FishingRodState::Throw);
        // The cases share one rod, so everyone leaves to bring it back to Idle and the next case
        // begins with a fresh cast.
        for (std::size_t i = 0; i < placed.size(); ++i) Leave(placed[i], static_cast<int>(i));
    }
}

TEST_F(BigRodFishing, OneLongFrameEndsOnePhaseAndCarriesNoMoreThanTheNext) {
    Place(0);
    Frames(1, 100.0f);  // casts, then far past the wait
    EXPECT_EQ(bigRod->currentRodState, FishingRodState::Pull);
    // The wait uses 2 of the 100 seconds, but of the 98 left only 1 is kept, the whole pull. The
    // pull therefore ends on the next frame and not within this one.
    EXPECT_EQ(bigRod->movementTimeCount, bigRod->pullPeriod);
    EXPECT_TRUE(lifts.empty());
    Frames(1, 100.0f);
    EXPECT_EQ(lifts.size(), 1u);
    EXPECT_EQ(bigRod->currentRodState, FishingRodState::Throw);
    EXPECT_EQ(bigRod->movementTimeCount, bigRod->waitPeriod);
}

}  // namespace
