// The rod and big-rod cycles and the flight of their catches, on the shipped game booted
// headless: fishermen are restored at their spots from the record, the fishing events are
// raised directly where a test needs it, and time runs in 1/60 s frames.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "framework/Entity.h"
#include "framework/EntityComponent.h"
#include "framework/EntityManager.h"
#include "framework/GameEvent.h"
#include "game/fishing/FishingSpotSystem.h"
#include "game/fishing/GetFishEffectSystem.h"
#include "game/model/BigRodFishingComponent.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishData.h"
#include "game/model/FishingRod.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/FishingSpotGroup.h"
#include "game/model/GameStat.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/Level.h"
#include "game/model/ResourcesData.h"
#include "game/model/Stage.h"
#include "platform/math/Bezier.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/app/ControlFixture.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
// Phases end on frame boundaries; a moment is known to within this many frames.
constexpr int Slack = 2;

// Shipped spots: the Harbour's free rod spot and the Deep's big rod.
constexpr int HarbourRod = 1;
constexpr int DeepBigRod = 11;

int Frames(float seconds) {
    return static_cast<int>(seconds / Frame + 0.5f);
}

class FishingCycle : public ControlFixture {
protected:
    // The finished-tutorial record with these fishermen ({level, spot ID}) and rod level.
    void Boot(const std::vector<ExistCharacterInfo>& fishermen, int rodLevel = 0) {
        static const std::string base = FinishedTutorialRecord();
        SaveData save = SaveData::FromJson(base).data;
        save.existCharacterInfos = fishermen;
        save.rodLevel = rodLevel;
        Start(save.ToJson());
        Events().onAccumulateRodPower.Subscribe(
            this, [this](CharacterComponent* c, FishingSpotComponent*) {
                lifts.push_back({frame, c, c->fishingRod->rodTransform->Position()});
            });
        Events().onAccumulateBigRodPower.Subscribe(
            this, [this](FishingSpotComponent*, BigRodFishingComponent* rod) {
                bigLifts.push_back({frame, rod->currentFishData});
            });
        Events().onCaughtFish.Subscribe(this, [this](GetFishEffectComponent* fish, Stage* stage) {
            caught.push_back({frame, fish, stage, fish->moneyAmount, fish->fishType,
                              fish->owner->transform->Position()});
        });
    }

    GameStat& Stat() { return Main().gameStat; }
    CharacterComponent* Fisherman(std::size_t i) { return Stat().characterComponents.at(i); }
    FishingSpotComponent* SpotOf(int id) {
        FishingSpotComponent* found = nullptr;
        Main().masterSystem->entityManager->Foreach<FishingSpotGroup>([&](FishingSpotGroup& g) {
            if (g.data1->ID == id) found = g.data1;
        });
        return found;
    }
    template <class T>
    T* System() {
        for (auto& system : Main().masterSystem->systems)
            if (auto* found = dynamic_cast<T*>(system.get())) return found;
        return nullptr;
    }
    static const ResourcesData& Resources() {
        return *AssetDatabase::Load<ResourcesData>("ResourcesData");
    }

    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            Step(1);
            ++frame;
        }
    }
    // Steps until the condition holds, at most `limit` frames; false when it never did.
    template <class F>
    bool StepUntil(F&& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }

    struct Lift {
        int frame;
        CharacterComponent* fisherman;
        glm::vec3 hook;
    };
    struct BigLift {
        int frame;
        FishData* fish;
    };
    struct Catch {
        int frame;
        GetFishEffectComponent* fish;
        Stage* stage;
        int money;
        FishType kind;
        glm::vec3 at;
    };
    int frame = 0;
    std::vector<Lift> lifts;
    std::vector<BigLift> bigLifts;
    std::vector<Catch> caught;
};

// The first lift comes after the throw and the power time P ÷ s, with
// s = (1 + additionalSpeed) × base speed × (1 + 0.1 × rodLevel) ÷ (weight × 0.1); the next one
// a reel, a throw and another power time later. Sardines (weight 2) for the first fisherman.
TEST_F(FishingCycle, RodLiftsComeAtTheSpeedOfTheFishermanAndTheRodLevel) {
    struct Case {
        int level;
        int rodLevel;
        float power;  // seconds to gather one catch's power
    } cases[] = {
        {0, 0, 20.0f / 5.0f},          // level 1, 5 power a second
        {1, 0, 20.0f / 10.0f},         // additionalSpeed 1 doubles it
        {0, 5, 20.0f / 7.5f},          // five rod levels: × 1.5
        {2, 10, 20.0f / (5 * 4 * 2)},  // additionalSpeed 3 and ten rod levels: × 4 × 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " rod level " << c.rodLevel);
        frame = 0;
        lifts.clear();
        Boot({{c.level, HarbourRod}}, c.rodLevel);
        CharacterComponent* fisherman = Fisherman(0);
        fisherman->isInitial = true;  // always the first fish: a known weight
        ASSERT_TRUE(StepUntil([&] { return lifts.size() >= 2; }, Frames(20)));
        const int first = Frames(0.6f + c.power);
        EXPECT_NEAR(lifts[0].frame, first, Slack);
        EXPECT_NEAR(lifts[1].frame - lifts[0].frame, Frames(0.6f + 0.6f + c.power), Slack);
        EXPECT_EQ(lifts[0].fisherman, fisherman);
        EXPECT_EQ(fisherman->fishingRod->currentFishData, Stat().fishDatas[0].fishData);
    }
}

TEST_F(FishingCycle, OneCatchGoesThroughEveryPhaseInOrder) {
    Boot({{0, HarbourRod}});
    CharacterComponent* fisherman = Fisherman(0);
    FishingRod* rod = fisherman->fishingRod;
    const float power = Stat().fishingCollectPower;
    EXPECT_TRUE(rod->sceneObject()->ActiveSelf());

    std::vector<FishingRodState> phases{rod->currentState};
    while (phases.size() < 5 && frame < Frames(60)) {
        StepFrames(1);
        if (rod->currentState == phases.back()) {
            EXPECT_EQ(rod->waterEffect->ActiveSelf(), rod->currentState == FishingRodState::Pull);
            continue;
        }
        phases.push_back(rod->currentState);
        switch (rod->currentState) {
            case FishingRodState::Wait:
                EXPECT_NEAR(glm::distance(rod->rodTransform->Position(), rod->targetPos), 0, 1e-4f);
                EXPECT_NE(rod->currentFishData, nullptr);
                break;
            case FishingRodState::Pull:  // two thirds in, within one frame's gain
                EXPECT_GE(fisherman->powerCount, 2 * power / 3);
                EXPECT_LT(fisherman->powerCount, 2 * power / 3 + rod->currentSpeed * Frame + 1e-4f);
                break;
            case FishingRodState::Up:
                EXPECT_EQ(fisherman->powerCount, 0.0f);
                EXPECT_EQ(lifts.size(), 1u);
                break;
            case FishingRodState::Throw:
                EXPECT_EQ(rod->rodTransform->localPosition, glm::vec3(0.0f));
                break;
            default:
                ADD_FAILURE() << "an Idle rod in the cycle";
        }
    }
    EXPECT_EQ(phases, (std::vector<FishingRodState>{FishingRodState::Throw, FishingRodState::Wait,
                                                    FishingRodState::Pull, FishingRodState::Up,
                                                    FishingRodState::Throw}));
}

// Taken off the place in the middle of a wait, he keeps what he gathered; back at a rod
// spot he throws anew and his fish bites that much sooner.
TEST_F(FishingCycle, AFishermanTakenAwayKeepsHisPowerAndThrowsAnewWhenBack) {
    Boot({{0, HarbourRod}});
    CharacterComponent* fisherman = Fisherman(0);
    fisherman->isInitial = true;
    FishingSpotComponent* spot = SpotOf(HarbourRod);
    CharacterFishingSpot& place = spot->characterFishingSpots[0];
    StepFrames(Frames(0.6f + 2.0f));  // 2 s into the wait: about 10 power
    ASSERT_EQ(fisherman->fishingRod->currentState, FishingRodState::Wait);
    const float kept = fisherman->powerCount;
    ASSERT_GT(kept, 8.0f);

    Events().onFinishFishing.Raise(fisherman, spot, &place);
    EXPECT_EQ(place.fishingCharacter, nullptr);
    EXPECT_TRUE(place.spotObject->ActiveSelf());
    EXPECT_FALSE(fisherman->fishingRod->sceneObject()->ActiveSelf());
    EXPECT_EQ(fisherman->currentFishingSpot, spot);  // for the way back
    StepFrames(Frames(10.0f));
    EXPECT_TRUE(lifts.empty());
    EXPECT_EQ(fisherman->powerCount, kept);

    Events().onStartFishing.Raise(fisherman, spot, &place);
    EXPECT_EQ(place.fishingCharacter, fisherman);
    EXPECT_FALSE(place.spotObject->ActiveSelf());
    EXPECT_EQ(fisherman->fishingRod->currentState, FishingRodState::Throw);
    const int back = frame;
    ASSERT_TRUE(StepUntil([&] { return !lifts.empty(); }, Frames(10)));
    EXPECT_NEAR(lifts[0].frame - back, Frames(0.6f + (20.0f - kept) / 5.0f), Slack);
}

// The speed is fixed when the line lands: a boost during the wait counts from the next throw.
TEST_F(FishingCycle, ABoostDuringAWaitLeavesThatWaitAlone) {
    Boot({{0, HarbourRod}});
    Fisherman(0)->isInitial = true;
    StepFrames(Frames(1.0f));
    ASSERT_EQ(Fisherman(0)->fishingRod->currentState, FishingRodState::Wait);
    Stat().currentBaseSpeed = Stat().maxBaseSpeed;
    ASSERT_TRUE(StepUntil([&] { return !lifts.empty(); }, Frames(10)));
    EXPECT_NEAR(lifts[0].frame, Frames(0.6f + 4.0f), Slack);
}

// The fish flies from the hook to the spot's landing point in one second, tumbles there
// under physics and counts one second later, paid what its kind is worth; then it goes
// back to the pool, and the next catch of the kind reuses it.
TEST_F(FishingCycle, ARodCatchFliesToTheLandingPointAndCountsTwoSecondsAfterTheLift) {
    Boot({{0, HarbourRod}});
    Fisherman(0)->isInitial = true;
    FishingSpotComponent* spot = SpotOf(HarbourRod);
    ASSERT_TRUE(StepUntil([&] { return !lifts.empty(); }, Frames(10)));
    auto* effects = System<GetFishEffectSystem>();
    ASSERT_EQ(effects->rodFishAnimations.size(), 1u);

    const glm::vec3 landing = spot->getFishRootTransform->Position();
    const int lift = lifts[0].frame;
    ASSERT_TRUE(StepUntil([&] { return !caught.empty(); }, Frames(3.0f)));
    const Catch& c = caught[0];
    GetFishEffectComponent* fish = c.fish;
    EXPECT_NEAR(c.frame - lift, Frames(2.0f), Slack);
    EXPECT_EQ(c.stage, spot->existStage);
    const FishData* sardine = Stat().fishDatas[0].fishData;
    EXPECT_EQ(c.money, sardine->money);
    EXPECT_EQ(c.kind, FishType::type1);
    EXPECT_EQ(fish->startPos, lifts[0].hook);
    EXPECT_EQ(fish->targetPos, landing);
    EXPECT_EQ(fish->controlPos, Bezier::ControlPoint(fish->startPos, landing, 3.0f));
    EXPECT_LT(glm::distance(c.at, landing), 1.0f);  // it lies where it landed
    EXPECT_TRUE(fish->collider->enabled);
    EXPECT_FALSE(fish->ridigbody->isKinematic);
    EXPECT_FALSE(fish->owner->sceneObject->ActiveSelf());  // back in the pool
    EXPECT_TRUE(effects->rodFishAnimations.empty());

    ASSERT_TRUE(StepUntil([&] { return caught.size() >= 2; }, Frames(10)));
    EXPECT_EQ(caught[1].fish, fish);
}

TEST_F(FishingCycle, ARodFishLandsExactlyOnTheLandingPointAfterOneSecond) {
    Boot({{0, HarbourRod}});
    Fisherman(0)->isInitial = true;
    const glm::vec3 landing = SpotOf(HarbourRod)->getFishRootTransform->Position();
    ASSERT_TRUE(StepUntil([&] { return !lifts.empty(); }, Frames(10)));
    glm::vec3 firstLanding{0.0f};
    int landedAt = -1;
    const int lift = lifts[0].frame;
    for (int i = 0; i < Frames(2.5f) && landedAt < 0; ++i) {
        StepFrames(1);
        // Kinematic while it flies; the frame its body turns dynamic it has just landed.
        for (auto& object : Main().sceneObject()->scene()->Objects()) {
            auto* ec = object->GetComponent<Corvel::EntityComponent>();
            auto* flying =
                ec && ec->owner ? ec->owner->GetComponent<GetFishEffectComponent>() : nullptr;
            if (!flying || !object->ActiveSelf()) continue;
            if (!flying->ridigbody->isKinematic) {
                landedAt = frame;
                firstLanding = object->transform().Position();
            }
        }
    }
    ASSERT_GE(landedAt, 0);
    EXPECT_NEAR(landedAt - lift, Frames(1.0f), Slack);
    // One physics step of falling at most separates it from the point.
    EXPECT_LT(glm::distance(firstLanding, landing), 0.02f);
}

// A stage kind without FishData: the rod still waits (at d = 1) and lifts, but nothing flies
// and nothing is paid.
TEST_F(FishingCycle, ACatchWithoutFishDataLiftsNothing) {
    Boot({{0, HarbourRod}});
    Stat().fishDatas.clear();
    ASSERT_TRUE(StepUntil([&] { return !lifts.empty(); }, Frames(25)));
    EXPECT_NEAR(lifts[0].frame, Frames(0.6f + 20.0f), Slack);  // 1 power a second
    EXPECT_TRUE(System<GetFishEffectSystem>()->rodFishAnimations.empty());
    StepFrames(Frames(3.0f));
    EXPECT_TRUE(caught.empty());
}

// The big rod's catch comes after (waitPeriod + pullPeriod) of cycle time, which runs at the
// sum of its fishermen's (1 + additionalSpeed), times the rod level's factor; then again and
// again, exactly as often.
TEST_F(FishingCycle, BigRodCatchesComeAtTheSumOfItsFishermensSpeeds) {
    struct Case {
        std::vector<int> levels;
        int rodLevel;
        float speed;
    } cases[] = {
        {{0}, 0, 1.0f},
        {{0, 0}, 0, 2.0f},
        {{1, 0}, 0, 3.0f},
        {{0, 0}, 10, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levels.size() << " fishermen, speed " << c.speed);
        frame = 0;
        bigLifts.clear();
        std::vector<ExistCharacterInfo> fishermen;
        for (int level : c.levels) fishermen.emplace_back(level, DeepBigRod);
        Boot(fishermen, c.rodLevel);
        auto* bigRod = SpotOf(DeepBigRod)->owner->GetComponent<BigRodFishingComponent>();
        ASSERT_NE(bigRod->currentRodState, FishingRodState::Idle);
        const float cycle = (bigRod->waitPeriod + bigRod->pullPeriod) / c.speed;
        ASSERT_TRUE(StepUntil([&] { return bigLifts.size() >= 3; }, Frames(3 * cycle + 1)));
        EXPECT_NEAR(bigLifts[0].frame, Frames(cycle), Slack);
        EXPECT_NEAR(bigLifts[2].frame, Frames(3 * cycle), Slack);  // no time lost between
        const Stage* deep = SpotOf(DeepBigRod)->existStage;
        for (const BigLift& lift : bigLifts) {
            ASSERT_NE(lift.fish, nullptr);
            EXPECT_TRUE(std::any_of(deep->stageFishDatas.begin(), deep->stageFishDatas.end(),
                                    [&](const StageFishData& kind) {
                                        return Stat().GetFishDataPerFishType(kind.fishType) ==
                                               lift.fish;
                                    }));
        }
    }
}

// Fishermen come and go: the time already run stays, the rest runs at the new speed, and
// with nobody left the rod rests.
TEST_F(FishingCycle, BigRodFollowsItsFishermenComingAndGoing) {
    Boot({{0, DeepBigRod}, {0, DeepBigRod}});
    FishingSpotComponent* spot = SpotOf(DeepBigRod);
    auto* bigRod = spot->owner->GetComponent<BigRodFishingComponent>();
    const float total = bigRod->waitPeriod + bigRod->pullPeriod;  // 24 of cycle time
    StepFrames(Frames(3.0f));                                     // 6 run at speed 2
    CharacterFishingSpot& second = spot->characterFishingSpots[1];
    CharacterComponent* leaving = second.fishingCharacter;
    Events().onFinishFishing.Raise(leaving, spot, &second);
    EXPECT_NE(bigRod->currentRodState, FishingRodState::Idle);
    ASSERT_TRUE(StepUntil([&] { return !bigLifts.empty(); }, Frames(total)));
    EXPECT_NEAR(bigLifts[0].frame, Frames(3.0f + (total - 6.0f)), Slack);

    CharacterFishingSpot& first = spot->characterFishingSpots[0];
    Events().onFinishFishing.Raise(first.fishingCharacter, spot, &first);
    EXPECT_EQ(bigRod->currentRodState, FishingRodState::Idle);
    EXPECT_EQ(bigRod->currentSpeed, 0.0f);
    StepFrames(Frames(30.0f));
    EXPECT_EQ(bigLifts.size(), 1u);

    // The first to come back starts a fresh cast.
    Events().onStartFishing.Raise(leaving, spot, &second);
    EXPECT_EQ(bigRod->currentRodState, FishingRodState::Throw);
    const int back = frame;
    ASSERT_TRUE(StepUntil([&] { return bigLifts.size() >= 2; }, Frames(total + 1)));
    EXPECT_NEAR(bigLifts[1].frame - back, Frames(total), Slack);
}

// The big rod's fish flies along its authored curve, given in the spot's own frame, and
// is paid like any catch two seconds after the lift.
TEST_F(FishingCycle, ABigRodCatchFliesAlongItsCurveAndCounts) {
    Boot({{3, DeepBigRod}, {3, DeepBigRod}});  // 16 times the speed: a catch in 1.5 s
    FishingSpotComponent* spot = SpotOf(DeepBigRod);
    auto* bigRod = spot->owner->GetComponent<BigRodFishingComponent>();
    const Transform& frameOfSpot = *spot->owner->transform;
    const glm::vec3 start = frameOfSpot.TransformPoint(bigRod->startPos);
    const glm::vec3 control = frameOfSpot.TransformPoint(bigRod->controlPos);
    const glm::vec3 end = frameOfSpot.TransformPoint(bigRod->endPos);
    ASSERT_GT(glm::distance(start, end), 1.0f);  // a real flight

    ASSERT_TRUE(StepUntil([&] { return !bigLifts.empty(); }, Frames(3)));
    const int lift = bigLifts[0].frame;
    ASSERT_EQ(System<GetFishEffectSystem>()->rodFishAnimations.size(), 1u);
    StepFrames(Frames(0.5f));
    // Halfway through its flight: the lift's own frame drew t = 0.
    std::vector<GetFishEffectComponent*> flying;
    for (auto& object : Main().sceneObject()->scene()->Objects()) {
        auto* ec = object->GetComponent<Corvel::EntityComponent>();
        auto* fish = ec && ec->owner ? ec->owner->GetComponent<GetFishEffectComponent>() : nullptr;
        if (fish && object->ActiveSelf()) flying.push_back(fish);
    }
    ASSERT_EQ(flying.size(), 1u);
    GetFishEffectComponent* fish = flying[0];
    EXPECT_EQ(fish->startPos, start);
    EXPECT_EQ(fish->controlPos, control);
    EXPECT_EQ(fish->targetPos, end);
    const float t = static_cast<float>(Frames(0.5f)) * Frame;
    EXPECT_LT(glm::distance(fish->owner->transform->Position(),
                            Bezier::Quadratic(start, control, end, t)),
              0.01f);

    ASSERT_TRUE(StepUntil([&] { return !caught.empty(); }, Frames(3)));
    EXPECT_NEAR(caught[0].frame - lift, Frames(2.0f), Slack);
    EXPECT_EQ(caught[0].fish, fish);
    EXPECT_EQ(caught[0].stage, spot->existStage);
    EXPECT_EQ(caught[0].money, bigLifts[0].fish->money);
    EXPECT_LT(glm::distance(caught[0].at, end), 1.0f);
}

// The shipped big rods are tuned so that a place there earns at least what a place at a rod
// spot of the same stage earns with the same fisherman. Both draw from the stage's kinds, so
// the money per catch is the same on average; per place and per unit of a fisherman's speed x
// a big rod takes (wait + pull) ÷ x, a rod throw + reel + P × weightToDownSpeed × weight ÷ x.
// x ≥ 1 only helps the big rod, whose whole cycle is divided by it: comparing at x = 1
// covers every fisherman, boost and rod level.
TEST_F(FishingCycle, ShippedBigRodPlacesEarnAtLeastRodPlacesOfTheirStage) {
    Boot({});
    const ResourcesData& r = Resources();
    int bigRods = 0;
    Main().masterSystem->entityManager->Foreach<FishingSpotGroup>([&](FishingSpotGroup& g) {
        auto* bigRod = g.entity->GetComponent<BigRodFishingComponent>();
        if (!bigRod) return;
        ++bigRods;
        const Stage* stage = g.data1->existStage;
        float weights = 0.0f;
        for (const StageFishData& kind : stage->stageFishDatas)
            weights += Stat().GetFishDataPerFishType(kind.fishType)->weight;
        const float meanWeight = weights / static_cast<float>(stage->stageFishDatas.size());
        const float rodCatch = r.rodThrowPeriod + r.rodUpPeriod +
                               Stat().fishingCollectPower * r.weightToDownSpeed * meanWeight;
        SCOPED_TRACE(g.data1->ID);
        EXPECT_LE(bigRod->waitPeriod + bigRod->pullPeriod, rodCatch);
        EXPECT_GT(bigRod->waitPeriod, 0.0f);
        EXPECT_GT(bigRod->pullPeriod, 0.0f);
    });
    EXPECT_GT(bigRods, 0);
}

}  // namespace
