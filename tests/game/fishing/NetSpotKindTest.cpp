// The net cycle and its haul, in a small world built in code: net spots whose straight path
// runs 10 units from the far end (z = 10) to the shore (z = 0), two places either side of
// the landing point, a haul of four fish paying 10 each, and time in frames of 1/64 s so
// that a pulse of pulling is exactly 64 frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "framework/ECSDefinition.h"
#include "framework/EntityComponent.h"
#include "framework/GameEvent.h"
#include "framework/MasterSystem.h"
#include "framework/TypeRegistrar.h"
#include "framework/services/PoolSystem.h"
#include "framework/services/SplineMeshComponent.h"
#include "game/GameTypes.h"
#include "game/fishing/FishingSpotSystem.h"
#include "game/fishing/GetFishEffectSystem.h"
#include "game/fishing/NetSpotKind.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishData.h"
#include "game/model/FishingNet.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/NetFishingSpotGroup.h"
#include "game/model/ResourcesData.h"
#include "game/model/Stage.h"
#include "platform/animation/Animator.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RopeCursor.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/InstantiateTarget.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

constexpr float Frame = 1.0f / 64.0f;
constexpr int PerSecond = 64;
constexpr float PathLength = 10.0f;
constexpr int FishMoney = 10;

struct NetSpot {
    FishingSpotComponent* spot = nullptr;
    NetFishingComponent* net = nullptr;
    Stage* stage = nullptr;
};

class NetFishing : public ::testing::Test {
protected:
    NetFishing() {
        Corvel::ECSDefinitionReset::Run();
        Corvel::TypeRegistrar registrar;
        RegisterGameTypes(registrar);
        registrar.DeclareEntityTypes();
        Corvel::ECSDefinition::Init();
        Random::InitState(5);
        store.isTemplateStore = true;

        resources.powerToSpeed = 1.0f;
        resources.netReturnSpeed = 2.0f;
        resources.maxRopeDistance = 15.0f;
        fish.money = FishMoney;
        fish.getFishEffectPrefab = MakeFishTemplate();
        for (int kind = 0; kind < GameStat::GetTypeNum<FishType>(); ++kind)
            stat.fishDatas.push_back({static_cast<FishType>(kind), &fish});
        stat.currentBaseSpeed = 1.0f;

        std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
        systems.push_back(std::make_unique<Corvel::PoolSystem>());
        systems.push_back(std::make_unique<FishingSpotSystem>());
        systems.push_back(std::make_unique<GetFishEffectSystem>());
        host = std::make_unique<Corvel::MasterSystem>(&stat, std::move(systems));
        fishing = static_cast<FishingSpotSystem*>(host->systems[1].get());
        fishing->resources = &resources;

        auto& events = *host->gameEvent;
        events.onFinishedNetPullMovement.Subscribe(
            this, [this](FishingSpotComponent*, NetFishingComponent* net) {
                ashore.push_back({frame, net});
            });
        events.onCaughtFish.Subscribe(this, [this](GetFishEffectComponent* f, Stage*) {
            caught.push_back({frame, f, f->moneyAmount, f->targetPos});
        });
        events.onFinishedNetFishRemoveEffect.Subscribe(this, [this](NetFishingComponent* net) {
            counted.push_back({frame, net});
        });
        events.onFinishedNetReturnMovement.Subscribe(this, [this](NetFishingSpotGroup* group) {
            returned.push_back({frame, group->data2});
        });
        events.onFinishedSettingNetFishingData.Subscribe(
            this, [this](NetFishingComponent* net, const std::vector<FishData*>&) {
                drawn.push_back({frame, net});
                if (net->fishingNet) inNet = net->fishingNet->getNetFishes;
            });
    }

    ~NetFishing() override {
        host.reset();
        Corvel::ECSDefinitionReset::Run();
    }

    Corvel::EntityComponent* MakeFishTemplate() {
        SceneObject* root = store.CreateObject("Fish");
        auto* prefab = root->AddBehaviour<Corvel::EntityComponent>();
        auto component = std::make_unique<GetFishEffectComponent>();
        component->ridigbody = root->AddBehaviour<Rigidbody>();
        component->collider = root->AddBehaviour<SphereCollider>();
        prefab->components.push_back(std::move(component));
        return prefab;
    }

    SceneObject* Child(SceneObject* parent, const char* name, glm::vec3 local) {
        SceneObject* object = level.CreateObject(name);
        object->transform().SetParent(&parent->transform(), false);
        object->transform().localPosition = local;
        return object;
    }

    // A net spot at x = `x` on its own stage (the one on screen unless told otherwise).
    NetSpot MakeNet(int id, float x, bool onScreen = true) {
        NetSpot made;
        made.stage = level.CreateObject("Stage")->AddBehaviour<Stage>();
        if (onScreen) stat.currentStage = made.stage;
        SceneObject* root = level.CreateObject("NetSpot");
        root->transform().SetPosition({x, 0.0f, 0.0f});

        auto spot = std::make_unique<FishingSpotComponent>();
        spot->ID = id;
        spot->existStage = made.stage;
        spot->getFishRootTransform = &Child(root, "FishDrop", {0.0f, 0.0f, -0.5f})->transform();
        for (float side : {-1.0f, 1.0f}) {
            CharacterFishingSpot place;
            place.spotTransform = &Child(root, "Place", {side, 0.0f, -1.0f})->transform();
            place.spotObject = Child(root, "Marker", {side, 0.0f, -1.0f});
            spot->characterFishingSpots.push_back(place);
        }

        SceneObject* path = Child(root, "Path", {});
        auto* spline = path->AddBehaviour<Corvel::SplineMeshComponent>();
        spline->nodes = {{&Child(path, "Far", {0, 0, PathLength})->transform(),
                          &Child(path, "Control", {0, 0, PathLength / 2})->transform(), PathLength},
                         {&Child(path, "Shore", {})->transform(), nullptr, 0.0f}};
        spline->nodes[1].controlPoint = spline->nodes[1].nodeTransform;
        spline->totalDistance = PathLength;

        SceneObject* netObject = Child(root, "Net", {0, 0, 3});
        auto* fishingNet = netObject->AddBehaviour<FishingNet>();
        fishingNet->netTransform = &netObject->transform();
        fishingNet->getFishPivotTransform = &Child(netObject, "Pivot", {})->transform();
        fishingNet->radius = 0.5f;
        fishingNet->maxGetFishNumbers = 4;
        fishingNet->totalWeight = 1.0f;

        auto net = std::make_unique<NetFishingComponent>();
        net->netSpline = spline;
        net->fishingNet = fishingNet;
        net->ropeCursor1 = Child(root, "Rope1", {})->AddBehaviour<RopeCursor>();
        net->ropeCursor2 = Child(root, "Rope2", {})->AddBehaviour<RopeCursor>();
        made.spot = spot.get();
        made.net = net.get();

        auto* authored = root->AddBehaviour<Corvel::EntityComponent>();
        authored->components.push_back(std::move(spot));
        authored->components.push_back(std::move(net));
        host->gameEvent->onSpawnedEntity.Raise(authored->ToEntity());
        return made;
    }

    // A fisherman who takes the place, as the walk or the restore at start ends.
    CharacterComponent* Place(const NetSpot& at, int place, float additionalSpeed = 0.0f) {
        SceneObject* object = level.CreateObject("Fisherman");
        auto* authored = object->AddBehaviour<Corvel::EntityComponent>();
        auto character = std::make_unique<CharacterComponent>();
        character->animator = object->AddBehaviour<Animator>();
        character->additionalSpeed = additionalSpeed;
        character->currentState = CharacterState::Work;
        CharacterComponent* result = character.get();
        authored->components.push_back(std::move(character));
        Corvel::Entity* entity = authored->ToEntity();
        host->gameEvent->onSpawnedEntity.Raise(entity);
        CharacterFishingSpot& entry = at.spot->characterFishingSpots[static_cast<size_t>(place)];
        object->transform().SetPositionAndRotation(entry.spotTransform->Position(),
                                                   entry.spotTransform->Rotation());
        host->gameEvent->onStartFishing.Raise(result, at.spot, &entry);
        return result;
    }
    void Leave(CharacterComponent* fisherman, const NetSpot& at, int place) {
        host->gameEvent->onFinishFishing.Raise(
            fisherman, at.spot, &at.spot->characterFishingSpots[static_cast<size_t>(place)]);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            host->OnUpdate(Frame);
        }
    }
    template <class F>
    bool FramesUntil(F&& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    static glm::vec3 Position(const CharacterComponent* c) {
        return c->owner->transform->Position();
    }
    static glm::vec3 NetPosition(const NetSpot& at) {
        return at.net->fishingNet->netTransform->Position();
    }
    static float Rope(const NetSpot& at) { return at.net->ropeCursor1->currentLength; }

    struct Moment {
        int frame;
        NetFishingComponent* net;
    };
    struct Catch {
        int frame;
        GetFishEffectComponent* fish;
        int money;
        glm::vec3 target;
    };

    Scene store{"templates"};
    Scene level{"level"};
    InstantiateTarget into{level};
    ResourcesData resources;
    FishData fish;
    GameStat stat;
    std::unique_ptr<Corvel::MasterSystem> host;
    FishingSpotSystem* fishing = nullptr;

    int frame = 0;
    std::vector<Moment> ashore, counted, returned, drawn;
    std::vector<Catch> caught;
    std::vector<GetFishEffectComponent*> inNet;
};

TEST_F(NetFishing, AtLoadTheNetLiesAtTheFarEndWithRopesOf26AndNoHaul) {
    NetSpot at = MakeNet(1, 0.0f);
    host->OnLoaded();
    EXPECT_NEAR(glm::distance(NetPosition(at), glm::vec3(0, 0, PathLength)), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(at.net->totalDistance, PathLength - NetSpotKind::netDistanceOffset);
    EXPECT_FLOAT_EQ(at.net->ropeCursor1->currentLength, 26.0f);
    EXPECT_FLOAT_EQ(at.net->ropeCursor2->currentLength, 26.0f);
    // Nobody has come yet: the net waits, undrawn.
    Frames(PerSecond);
    EXPECT_FALSE(at.net->isInitialized);
    EXPECT_TRUE(drawn.empty());
    EXPECT_FLOAT_EQ(Rope(at), 26.0f);
}

// Pulling runs 64 frames (1 s), the switch to rest takes a frame, the rest 33 frames; the
// net moves only while pulling, at the summed speed, four times as fast on a net's first haul.
TEST_F(NetFishing, PulsesMoveTheNetAtTheFishermensSpeed) {
    struct Case {
        std::vector<float> fishermen;  // their additional speeds
        int getCount;
        float baseSpeed;
        float perSecond;  // units pulled per second of pulling
    } cases[] = {
        {{0.0f}, 1, 1.0f, 1.0f},        // one plain fisherman
        {{0.0f}, 0, 1.0f, 4.0f},        // the first haul ever: four times as fast
        {{0.0f, 1.0f}, 3, 1.0f, 3.0f},  // speeds add up
        {{0.5f}, 2, 2.0f, 3.0f},        // a tap-boosted base speed counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fishermen.size() << " fishermen, getCount "
                                        << c.getCount << ", base " << c.baseSpeed);
        NetSpot at = MakeNet(1, 0.0f);
        at.net->getCount = c.getCount;
        stat.currentBaseSpeed = c.baseSpeed;
        host->OnLoaded();
        for (std::size_t i = 0; i < c.fishermen.size(); ++i)
            Place(at, static_cast<int>(i), c.fishermen[i]);
        ASSERT_TRUE(at.net->isInitialized);

        Frames(1);  // the first pull frame already pays the ropes out
        EXPECT_FLOAT_EQ(Rope(at), resources.maxRopeDistance - c.perSecond * Frame);
        Frames(PerSecond - 1);
        const float pulse = c.perSecond;
        EXPECT_NEAR(at.net->currentDistance, pulse, 1e-4f);
        EXPECT_NEAR(NetPosition(at).z, PathLength - pulse, 1e-4f);
        EXPECT_NEAR(Rope(at), resources.maxRopeDistance - pulse, 1e-4f);
        EXPECT_EQ(at.net->netMoveType, NetMoveType::Pull);
        Frames(1);
        EXPECT_EQ(at.net->netMoveType, NetMoveType::Break);
        Frames(32);  // resting: the net stays
        EXPECT_EQ(at.net->netMoveType, NetMoveType::Break);
        EXPECT_NEAR(at.net->currentDistance, pulse, 1e-4f);
        Frames(1);
        EXPECT_EQ(at.net->netMoveType, NetMoveType::Pull);
        stat.currentBaseSpeed = 1.0f;
    }
}

// One fisherman either side: each steps a unit away from the landing point, turns back to
// it and cheers; input is closed from the haul's arrival until both have walked back.
TEST_F(NetFishing, AHaulAshoreFliesItsFishOutOneAfterAnotherAndInputWaitsForTheWalkBack) {
    NetSpot at = MakeNet(7, 20.0f);
    at.net->getCount = 1;
    host->OnLoaded();
    CharacterComponent* left = Place(at, 0);
    CharacterComponent* right = Place(at, 1);
    ASSERT_EQ(inNet.size(), 4u);
    for (GetFishEffectComponent* f : inNet) {
        EXPECT_TRUE(f->collider->enabled);  // loose in the net
        EXPECT_FALSE(f->ridigbody->isKinematic);
        EXPECT_EQ(f->owner->transform->parent(), at.net->fishingNet->netTransform);
    }
    const std::vector<GetFishEffectComponent*> haul = inNet;
    // Settled after a second, they lie still in the net while it moves.
    Frames(PerSecond + 1);
    for (GetFishEffectComponent* f : haul) EXPECT_TRUE(f->ridigbody->isKinematic);

    // 10 units at 2 a second: five pulses.
    ASSERT_TRUE(FramesUntil([&] { return !ashore.empty(); }, 20 * PerSecond));
    const int landed = ashore[0].frame;
    EXPECT_NEAR(landed, 5 * 98 - 33 - 1, 2);
    EXPECT_FALSE(stat.isOperatable);
    EXPECT_EQ(at.net->netMoveType, NetMoveType::Effect);
    EXPECT_TRUE(at.net->fishingNet->getNetFishes.empty());

    // Stepped aside and facing the landing point while cheering.
    Frames(PerSecond + 8);
    const glm::vec3 placeLeft = at.spot->characterFishingSpots[0].spotTransform->Position();
    const glm::vec3 placeRight = at.spot->characterFishingSpots[1].spotTransform->Position();
    EXPECT_NEAR(glm::distance(Position(left), placeLeft - glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(Position(right), placeRight + glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(left->owner->transform->Forward().x, 1.0f, 1e-4f);
    EXPECT_NEAR(right->owner->transform->Forward().x, -1.0f, 1e-4f);

    ASSERT_TRUE(FramesUntil([&] { return stat.isOperatable; }, 10 * PerSecond));
    const int inputBack = frame;
    // Fish i counts 4 + 0.1 × i seconds after the haul came ashore, paying its money, having
    // landed within a unit of the landing point and a unit above it.
    ASSERT_EQ(caught.size(), haul.size());
    const glm::vec3 drop = at.spot->getFishRootTransform->Position();
    for (std::size_t i = 0; i < haul.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(caught[i].fish, haul[i]);
        EXPECT_NEAR(caught[i].frame - landed, (4.0f + 0.1f * static_cast<float>(i)) * PerSecond, 2);
        EXPECT_EQ(caught[i].money, FishMoney);
        const glm::vec3 offset = caught[i].target - drop;
        EXPECT_FLOAT_EQ(offset.y, 1.0f);
        EXPECT_LE(glm::length(glm::vec2(offset.x, offset.z)), 1.0f + 1e-5f);
    }
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0].frame, caught.back().frame);
    // The walk back (0.6 s) and the turn (0.2 s) after the last count.
    EXPECT_NEAR(inputBack - counted[0].frame, 0.8f * PerSecond, 3);
    EXPECT_NEAR(glm::distance(Position(left), placeLeft), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(Position(right), placeRight), 0.0f, 1e-4f);
    EXPECT_EQ(at.net->netMoveType, NetMoveType::Return);
}

// Back out at netReturnSpeed: ropes shorten again, the count rises, a new haul is drawn.
TEST_F(NetFishing, TheNetGoesBackOutWithANewHaulAndCountsIt) {
    NetSpot at = MakeNet(7, 0.0f);
    at.net->getCount = 1;
    host->OnLoaded();
    Place(at, 0);
    ASSERT_TRUE(
        FramesUntil([&] { return at.net->netMoveType == NetMoveType::Return; }, 30 * PerSecond));
    const int start = frame;
    const float pulseCount = at.net->movementTimeCount;
    Frames(PerSecond);  // 2 units back out
    EXPECT_NEAR(NetPosition(at).z, 2.0f, 0.05f);
    EXPECT_NEAR(Rope(at), resources.maxRopeDistance - (at.net->totalDistance - 2.0f), 0.05f);
    ASSERT_TRUE(FramesUntil([&] { return !returned.empty(); }, 10 * PerSecond));
    EXPECT_NEAR(frame - start, 5 * PerSecond, 2);
    EXPECT_EQ(returned[0].net, at.net);
    EXPECT_EQ(at.net->getCount, 2);
    EXPECT_EQ(at.net->netMoveType, NetMoveType::Pull);
    EXPECT_FLOAT_EQ(at.net->currentDistance, 0.0f);
    EXPECT_FLOAT_EQ(at.net->movementTimeCount, pulseCount);  // the pulse count runs on
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].frame, frame);
    EXPECT_EQ(inNet.size(), 4u);
}

// A count at the int maximum (a long game, or a record that says so) stays there: wrapped,
// it would be saved negative and make the next haul the fast first one.
TEST_F(NetFishing, AHaulCountAtTheIntMaximumStaysThere) {
    NetSpot at = MakeNet(7, 0.0f);
    at.net->getCount = std::numeric_limits<int>::max();
    host->OnLoaded();
    Place(at, 0);
    ASSERT_TRUE(FramesUntil([&] { return !returned.empty(); }, 60 * PerSecond));
    EXPECT_EQ(at.net->getCount, std::numeric_limits<int>::max());
}

// A net ashore off screen waits there, its ropes still falling; on screen it lands at once.
TEST_F(NetFishing, ANetAshoreOffScreenWaitsUntilItsStageIsShown) {
    NetSpot at = MakeNet(7, 0.0f, false);
    host->OnLoaded();
    Place(at, 0);
    Frames(10 * PerSecond);
    EXPECT_TRUE(ashore.empty());
    EXPECT_GT(at.net->currentDistance, at.net->totalDistance);
    EXPECT_NEAR(NetPosition(at).z, 0.0f, 2e-3f);
    EXPECT_LT(Rope(at), resources.maxRopeDistance - PathLength);
    EXPECT_TRUE(stat.isOperatable);

    stat.currentStage = at.stage;
    ASSERT_TRUE(FramesUntil([&] { return !ashore.empty(); }, 2 * PerSecond));
    EXPECT_EQ(at.net->netMoveType, NetMoveType::Effect);
    EXPECT_FALSE(stat.isOperatable);
}

// Taken off the place mid-haul (a merge, say), a fisherman is no longer moved by it; the
// rest of the haul plays out. When nobody is left the haul needs no cheering to end.
TEST_F(NetFishing, AFishermanLeavingMidHaulIsLeftAlone) {
    NetSpot at = MakeNet(7, 0.0f);
    at.net->getCount = 1;
    host->OnLoaded();
    CharacterComponent* left = Place(at, 0);
    CharacterComponent* right = Place(at, 1);
    ASSERT_TRUE(FramesUntil([&] { return !ashore.empty(); }, 20 * PerSecond));
    Frames(PerSecond / 4);  // stepping aside
    Leave(left, at, 0);
    const glm::vec3 away{50.0f, 0.0f, 50.0f};
    left->owner->transform->SetPosition(away);
    Frames(PerSecond);
    EXPECT_EQ(Position(left), away);
    EXPECT_FALSE(stat.isOperatable);  // the other one still cheers

    Leave(right, at, 1);
    right->owner->transform->SetPosition(away);
    Frames(1);
    EXPECT_TRUE(stat.isOperatable);
    EXPECT_EQ(at.net->netMoveType, NetMoveType::Return);
    // The fish already out still count.
    ASSERT_TRUE(FramesUntil([&] { return caught.size() == 4; }, 6 * PerSecond));
    EXPECT_EQ(Position(right), away);
}

// Faults mended: a haul with nobody to pull it ashore, a haul of no fish, and two nets
// ashore together each end properly.
TEST_F(NetFishing, AHaulLandingWithNobodyAtTheNetGoesStraightBackOut) {
    NetSpot at = MakeNet(7, 0.0f, false);
    host->OnLoaded();
    CharacterComponent* alone = Place(at, 0);
    Frames(10 * PerSecond);  // ashore off screen
    Leave(alone, at, 0);
    stat.currentStage = at.stage;
    ASSERT_TRUE(FramesUntil([&] { return !ashore.empty(); }, 2 * PerSecond));
    EXPECT_TRUE(stat.isOperatable);
    EXPECT_EQ(at.net->netMoveType, NetMoveType::Return);
    ASSERT_TRUE(FramesUntil([&] { return !returned.empty(); }, 10 * PerSecond));
    EXPECT_TRUE(stat.isOperatable);
    // Its fish were not left in the net under the next haul.
    ASSERT_TRUE(FramesUntil([&] { return caught.size() == 4; }, 6 * PerSecond));
    EXPECT_EQ(at.net->fishingNet->getNetFishes.size(), 4u);
}

TEST_F(NetFishing, AHaulOfNoFishEndsAtOnce) {
    stat.fishDatas.clear();  // no kind has data: every draw comes up empty
    NetSpot at = MakeNet(7, 0.0f);
    at.net->getCount = 1;
    host->OnLoaded();
    Place(at, 0);
    ASSERT_TRUE(inNet.empty());
    ASSERT_TRUE(FramesUntil([&] { return !ashore.empty(); }, 30 * PerSecond));
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0].frame, ashore[0].frame);
    EXPECT_TRUE(at.net->getEffectFinished);
    // Step aside and turn (1 s), then straight back (0.8 s).
    ASSERT_TRUE(FramesUntil([&] { return stat.isOperatable; }, 3 * PerSecond));
    EXPECT_NEAR(frame - ashore[0].frame, 1.8f * PerSecond, 4);
    EXPECT_TRUE(caught.empty());
}

TEST_F(NetFishing, TwoHaulsAshoreTogetherAreEachCountedAndInputWaitsForBoth) {
    NetSpot first = MakeNet(7, 0.0f);
    NetSpot second = MakeNet(8, 30.0f);
    stat.currentStage = first.stage;
    second.spot->existStage = first.stage;
    first.net->getCount = 1;
    second.net->getCount = 1;
    host->OnLoaded();
    Place(first, 0);
    Place(second, 0);
    // The second pulls a little later: its haul comes ashore while the first's fish fly.
    second.net->currentDistance = -0.5f;
    ASSERT_TRUE(FramesUntil([&] { return ashore.size() == 2; }, 30 * PerSecond));
    ASSERT_LT(ashore[1].frame - ashore[0].frame, 4 * PerSecond);
    ASSERT_TRUE(FramesUntil([&] { return counted.size() == 2; }, 10 * PerSecond));
    EXPECT_EQ(caught.size(), 8u);
    EXPECT_EQ(counted[0].net, first.net);
    EXPECT_EQ(counted[1].net, second.net);
    int money = 0;
    for (const Catch& c : caught) money += c.money;
    EXPECT_EQ(money, 8 * FishMoney);
    // The first net's fishermen are back, the second's still on their way.
    ASSERT_TRUE(
        FramesUntil([&] { return first.net->netMoveType == NetMoveType::Return; }, 2 * PerSecond));
    EXPECT_FALSE(stat.isOperatable);
    ASSERT_TRUE(FramesUntil([&] { return stat.isOperatable; }, 6 * PerSecond));
    EXPECT_EQ(second.net->netMoveType, NetMoveType::Return);
}

}  // namespace

// Broken content in play (the content check refuses it at start): a net spot without its
// path or its net never hauls and never closes input; one without ropes or a net body to
// move hauls as usual, only without showing them. All four stand on the stage on screen.
TEST_F(NetFishing, ANetSpotMissingItsPartsIsSkippedOrHaulsWithoutThem) {
    struct Case {
        const char* what;
        void (*breakIt)(NetFishingComponent&);
        bool hauls;
        NetSpot at;
    };
    Case cases[] = {
        {"no path", [](NetFishingComponent& n) { n.netSpline = nullptr; }, false, {}},
        {"no net", [](NetFishingComponent& n) { n.fishingNet = nullptr; }, false, {}},
        {"no ropes",
         [](NetFishingComponent& n) {
             n.ropeCursor1 = nullptr;
             n.ropeCursor2 = nullptr;
         },
         true,
         {}},
        {"no net body",
         [](NetFishingComponent& n) { n.fishingNet->netTransform = nullptr; },
         true,
         {}},
    };
    Stage* shown = nullptr;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Case& c = cases[i];
        c.at = MakeNet(static_cast<int>(i) + 1, 40.0f * static_cast<float>(i));
        if (!shown) shown = c.at.stage;
        c.at.spot->existStage = shown;
        c.at.net->getCount = 1;
        c.breakIt(*c.at.net);
    }
    stat.currentStage = shown;
    host->OnLoaded();
    for (Case& c : cases) Place(c.at, 0);
    Frames(40 * PerSecond);
    EXPECT_TRUE(stat.isOperatable);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto of = [&](const std::vector<Moment>& moments) {
            return std::count_if(moments.begin(), moments.end(),
                                 [&](const Moment& m) { return m.net == c.at.net; });
        };
        // 10 units at 1 a second with rests: hauled, counted, walked back and out again.
        if (c.hauls) {
            EXPECT_GE(of(ashore), 1);
            EXPECT_GE(of(counted), 1);
            EXPECT_GE(of(returned), 1);
        } else {
            EXPECT_EQ(of(ashore), 0);
            EXPECT_EQ(of(returned), 0);
        }
    }
}
