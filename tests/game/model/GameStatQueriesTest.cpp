// GameStat's shared queries: merge area positions, the place queries of fishing spots,
// the fish lookups and draws, and the enumeration helpers.
#include <set>

#include <gtest/gtest.h>

#include "framework/Entity.h"
#include "game/hud/UpgradeButton.h"
#include "game/hud/UpgradeUI.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishData.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "game/model/MergeableType.h"
#include "game/model/Stage.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {

// Exercises GameStat's queries on small worlds built in memory, without loading content. One
// fixture wires a merge area from a scene object, a collider and a hand-filled entity; another
// sets up a three-place fishing spot with fishermen of two levels. The remaining tests build what
// they need on the spot. Random queries are seeded first and then judged by range and spread,
// while lookups are judged by the address or index they return, with null or -1 for no match.
class GameStatMergeArea : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed repeats the same draws on each run, so the range checks cannot pass on one
        // run and fail on the next.
        Random::InitState(7);
        area = scene.CreateObject("MergeArea");
        area->transform().SetPosition({3.0f, 2.0f, -4.0f});
        collider = area->AddBehaviour<BoxCollider>();
        // The entity is filled in by hand because no entity component creates it here; the merge
        // queries get the position from it and the extent from the collider.
        entity.sceneObject = area;
        entity.transform = &area->transform();
        stat.mergeAreaEntity = &entity;
        stat.mergeAreaCollider = collider;
    }

    // Declared first and so destroyed last, after the entity and the stat that point to its
    // objects.
    Scene scene{"GameStatTest"};
    SceneObject* area = nullptr;
    BoxCollider* collider = nullptr;
    Corvel::Entity entity;
    GameStat stat;
};

TEST_F(GameStatMergeArea, MiddleIsTheEntityPositionOnTheGround) {
    // The area stands at height 2, but the result has y = 0: only x and z are taken from the
    // entity.
    EXPECT_EQ(stat.GetMiddlePositionOnMergeSpot(), glm::vec3(3.0f, 0.0f, -4.0f));
}

TEST_F(GameStatMergeArea, ZeroSizeColliderGivesTheMiddle) {
    collider->size = glm::vec3(0.0f);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(stat.GetRandomPositionOnMergeSpot(), stat.GetMiddlePositionOnMergeSpot());
}

// The offsets are centred on the entity, not on the collider's bounds.
TEST_F(GameStatMergeArea, RandomPointsSpanTheBoundsAroundTheEntity) {
    collider->size = glm::vec3(4.0f, 1.0f, 2.0f);
    // The centre is moved far off on purpose. Half of size 4 around x = 3 gives 1 to 5, and half
    // of 2 around z = -4 gives -5 to -3; an offset that counted the centre would land well
    // outside.
    collider->center = glm::vec3(10.0f, 0.0f, 10.0f);
    // The extremes start inverted, so the first point replaces all four.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (int i = 0; i < 400; ++i) {
        glm::vec3 p = stat.GetRandomPositionOnMergeSpot();
        EXPECT_EQ(p.y, 0.0f);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    EXPECT_GE(minX, 1.0f);
    EXPECT_LE(maxX, 5.0f);
    EXPECT_GE(minZ, -5.0f);
    EXPECT_LE(maxZ, -3.0f);
    // The range checks alone would pass if every point were the middle; these two require draws
    // within 0.5 of both ends in x.
    EXPECT_LT(minX, 1.5f);
    EXPECT_GT(maxX, 4.5f);
}

TEST(GameStatMergeAreaMissing, NoEntityOrColliderGivesTheOriginOrTheMiddle) {
    GameStat stat;
    EXPECT_EQ(stat.GetMiddlePositionOnMergeSpot(), glm::vec3(0.0f));
    EXPECT_EQ(stat.GetRandomPositionOnMergeSpot(), glm::vec3(0.0f));
}

class GameStatPlaces : public ::testing::Test {
protected:
    void SetUp() override {
        // Three fishermen share one level object and the fourth has another. Both levels hold
        // default values, so only their addresses tell them apart.
        for (CharacterComponent* c : {&a, &b, &c1}) c->characterType = &level1;
        other.characterType = &level2;
        spot.characterFishingSpots.resize(3);
    }
    // The index is not checked and must lie within the three places. A place keeps its fisherman
    // until another call overwrites it.
    void Occupy(int place, CharacterComponent* who) {
        spot.characterFishingSpots[static_cast<std::size_t>(place)].fishingCharacter = who;
    }

    MergeableType level1, level2;
    CharacterComponent a, b, c1, other;
    FishingSpotComponent spot;
    GameStat stat;
};

// With places 0 and 1 taken by others the answer is 2, with or without a fisherman given; once all
// are taken it is -1.
TEST_F(GameStatPlaces, FreeIndexIsTheFirstEmptyOrOwnPlace) {
    EXPECT_EQ(stat.GetFishingSpotFreeIndex(&spot, &a), 0);
    Occupy(0, &b);
    Occupy(1, &c1);
    EXPECT_EQ(stat.GetFishingSpotFreeIndex(&spot, &a), 2);
    EXPECT_EQ(stat.GetFishingSpotFreeIndex(&spot, nullptr), 2);
    Occupy(2, &other);
    EXPECT_EQ(stat.GetFishingSpotFreeIndex(&spot, &a), -1);
    EXPECT_EQ(stat.GetFishingSpotFreeIndex(&spot, nullptr), -1);
    // All three places are still taken, yet the answer is 1, because a fisherman's own place
    // counts as free for him.
    Occupy(1, &a);
    EXPECT_EQ(stat.GetFishingSpotFreeIndex(&spot, &a), 1);
}

TEST_F(GameStatPlaces, ExistIndexFindsOnlyTheGivenFisherman) {
    Occupy(2, &a);
    EXPECT_EQ(stat.GetFishingSpotExistIndex(&a, &spot), 2);
    EXPECT_EQ(stat.GetFishingSpotExistIndex(&b, &spot), -1);
    // Nobody holds the free places.
    EXPECT_EQ(stat.GetFishingSpotExistIndex(nullptr, &spot), -1);
}

// Asked for a, the query passes place 0 (other level) and place 1 (in Effect) and gives c1 at
// place 2. With c1 in Effect too, nobody is left.
TEST_F(GameStatPlaces, SameLevelPartnerIsNeverInEffect) {
    Occupy(0, &other);
    Occupy(1, &b);
    Occupy(2, &c1);
    b.currentState = CharacterState::Effect;
    EXPECT_EQ(stat.GetSameTypeFishingCharacter(&a, &spot), &c1);
    c1.currentState = CharacterState::Effect;
    EXPECT_EQ(stat.GetSameTypeFishingCharacter(&a, &spot), nullptr);
    c1.currentState = CharacterState::Work;
    EXPECT_EQ(stat.GetSameTypeFishingCharacter(&a, &spot), &c1);
    // The asker is not excluded: a fisherman already on the spot can be given back as his own
    // partner.
    EXPECT_EQ(stat.GetSameTypeFishingCharacter(&other, &spot), &other);
}

// Places 0 and 2 are filled with a gap between them, so the count cannot stop at the first empty
// place.
TEST_F(GameStatPlaces, OccupantCount) {
    EXPECT_EQ(stat.GetFishingHumanNumbers(&spot), 0);
    Occupy(0, &a);
    Occupy(2, &b);
    EXPECT_EQ(stat.GetFishingHumanNumbers(&spot), 2);
}

// The place list is left at size zero, and the last two checks pass no spot at all; both cases
// give the same answers.
TEST(GameStatEmptySpot, HasNoFreeAndNoOccupiedPlace) {
    FishingSpotComponent spot;
    CharacterComponent a;
    GameStat stat;
    EXPECT_EQ(stat.GetFishingSpotFreeIndex(&spot, &a), -1);
    EXPECT_EQ(stat.GetFishingSpotFreeIndex(&spot, nullptr), -1);
    EXPECT_EQ(stat.GetFishingSpotExistIndex(&a, &spot), -1);
    EXPECT_EQ(stat.GetSameTypeFishingCharacter(&a, &spot), nullptr);
    EXPECT_EQ(stat.GetFishingHumanNumbers(&spot), 0);
    EXPECT_EQ(stat.GetFishingSpotFreeIndex(nullptr, &a), -1);
    EXPECT_EQ(stat.GetFishingHumanNumbers(nullptr), 0);
}

TEST(GameStatEnums, FishTypeCountAndMapping) {
    EXPECT_EQ(GameStat::GetTypeNum<FishType>(), 7);
    // Numbers start at zero, so 6 maps to type7, the last of the seven.
    EXPECT_EQ(GameStat::NoToType<FishType>(6), FishType::type7);
    EXPECT_EQ(GameStat::NoToType<FishType>(0), FishType::type1);

    Random::InitState(11);
    std::set<FishType> seen;
    for (int i = 0; i < 500; ++i) {
        FishType t = GameStat::GetRandom<FishType>();
        ASSERT_GE(static_cast<int>(t), 0);
        ASSERT_LT(static_cast<int>(t), 7);
        seen.insert(t);
    }
    // A set keeps each kind once, so a size of 7 means that every kind was drawn at least once.
    EXPECT_EQ(seen.size(), 7u);
}

TEST(GameStatFish, DataPerTypeIsTheFirstMatch) {
    FishData first, second;
    GameStat stat;
    // The list holds type2 twice and type5 with no data. The earlier type2 wins, and an entry
    // without data reads the same as a missing one: null.
    stat.fishDatas = {
        {FishType::type2, &first}, {FishType::type2, &second}, {FishType::type5, nullptr}};
    EXPECT_EQ(stat.GetFishDataPerFishType(FishType::type2), &first);
    EXPECT_EQ(stat.GetFishDataPerFishType(FishType::type5), nullptr);
    EXPECT_EQ(stat.GetFishDataPerFishType(FishType::type1), nullptr);
}

TEST(GameStatFish, StageDrawIsUniformOverItsListAndEmptyGivesNoKind) {
    GameStat stat;
    Stage stage;
    EXPECT_EQ(stat.GetRandomFishTypeWithStage(&stage), GameStat::NoFishType);
    // The "no kind" result can go straight into the data lookup, which answers null.
    EXPECT_EQ(stat.GetFishDataPerFishType(GameStat::NoFishType), nullptr);
    EXPECT_EQ(stat.GetRandomFishTypeWithStage(nullptr), GameStat::NoFishType);

    // Type3 fills two of three entries, so about 400 of 600 draws are type3 and 200 type6.
    // Choosing evenly between the two kinds would give about 300 each, above the limit of 270.
    stage.stageFishDatas.resize(3);
    stage.stageFishDatas[0].fishType = FishType::type3;
    stage.stageFishDatas[1].fishType = FishType::type3;
    stage.stageFishDatas[2].fishType = FishType::type6;
    stage.stageFishDatas[2].maxGetNumbers = 0;  // a met or empty target is drawn all the same
    Random::InitState(3);
    int type3 = 0, type6 = 0;
    for (int i = 0; i < 600; ++i) {
        FishType t = stat.GetRandomFishTypeWithStage(&stage);
        if (t == FishType::type3) ++type3;
        if (t == FishType::type6) ++type6;
    }
    EXPECT_EQ(type3 + type6, 600);
    EXPECT_GT(type6, 130);
    EXPECT_LT(type6, 270);
}

TEST(GameStatFish, ShadowPointsLieInTheWaterRectangle) {
    Scene scene("Shadows");
    SceneObject* pivot = scene.CreateObject("Pivot");
    pivot->transform().SetPosition({5.0f, -1.0f, 8.0f});
    Stage stage;
    stage.pivotTransform = &pivot->transform();
    GameStat stat;
    Random::InitState(5);

    // A rectangle of no size keeps every target at the centre.
    EXPECT_EQ(stat.GetRandomShadowPosition(&stage), glm::vec3(5.0f, -1.0f, 8.0f));

    // The limits allow the full width and length on either side of the pivot: x from 3 to 7 and z
    // from 7.5 to 8.5, with y kept at the pivot's -1.
    stage.width = 2.0f;
    stage.length = 0.5f;
    for (int i = 0; i < 200; ++i) {
        glm::vec3 p = stat.GetRandomShadowPosition(&stage);
        EXPECT_EQ(p.y, -1.0f);
        EXPECT_LE(std::abs(p.x - 5.0f), 2.0f);
        EXPECT_LE(std::abs(p.z - 8.0f), 0.5f);
    }
}

TEST(GameStatHud, UpgradeButtonByType) {
    UpgradeUI ui;
    UpgradeButton merge, addFirst, addSecond;
    merge.upgradeType = UpgradeType::Merge;
    addFirst.upgradeType = addSecond.upgradeType = UpgradeType::AddCharacter;
    // The null entry stands before the AddCharacter buttons, so the search has to step over it to
    // reach them; of the two, the first is given.
    ui.upgradeButtons = {&merge, nullptr, &addFirst, &addSecond};
    GameStat stat;
    // Without an upgrade UI the query answers null, the same as for a type that has no button.
    EXPECT_EQ(stat.GetUpgradeButton(UpgradeType::AddCharacter), nullptr);
    stat.upgradeUI = &ui;
    EXPECT_EQ(stat.GetUpgradeButton(UpgradeType::AddCharacter), &addFirst);
    EXPECT_EQ(stat.GetUpgradeButton(UpgradeType::Merge), &merge);
    EXPECT_EQ(stat.GetUpgradeButton(UpgradeType::RodEnhance), nullptr);
}

TEST(GameStatConstants, XzFlattensOntoTheGround) {
    // The product is taken per component, so the y factor of 0 drops the height 3 while x and z
    // pass through unchanged.
    EXPECT_EQ(glm::vec3(2.0f, 3.0f, 4.0f) * GameStat::xz, glm::vec3(2.0f, 0.0f, 4.0f));
}

}  // namespace
