// Fresh components, data assets and level behaviours: the defaults the systems rely on
// before (or without) authored values, and the copy that leaves routines behind.
#include <gtest/gtest.h>

#include "game/model/ApplyType.h"
#include "game/model/BigRodFishingComponent.h"
#include "game/model/CharacterComponent.h"
#include "game/model/CharacterState.h"
#include "game/model/FishType.h"
#include "game/model/FishingNet.h"
#include "game/model/FishingRodState.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/FishingType.h"
#include "game/model/LockType.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/NetMoveType.h"
#include "game/model/ResourcesData.h"
#include "game/model/Stage.h"
#include "game/model/TutorialState.h"
#include "game/model/UpgradeData.h"
#include "game/model/UpgradeKinds.h"
#include "game/model/UpgradeType.h"

namespace {

// Checks the values that fresh components and data objects start with, what a copied net spot
// keeps, how a stage picks its area level, and the numbers behind the enumerations. The tests
// build the objects directly, with no host or scene. This coroutine waits for the next frame
// without end, so it serves as a routine that is certain to be still running when its owner is
// copied.
Routine Forever() {
    for (;;) co_await NextFrame{};
}

}  // namespace

TEST(ComponentDefaults, FreshNetSpotHasFinishedEffectsAndNoRoutines) {
    NetFishingComponent net;
    // Starts as finished although no effect has run, so a fresh net is not waiting for one.
    EXPECT_TRUE(net.getEffectFinished);
    EXPECT_FALSE(net.isInitialized);
    EXPECT_TRUE(net.netFisherAnimations.empty());
    EXPECT_EQ(net.netMoveType, NetMoveType::Pull);
    EXPECT_EQ(net.getCount, 0);
}

TEST(ComponentDefaults, CopiedNetSpotKeepsValuesButNotTheRunningRoutines) {
    NetFishingComponent net;
    // The values set here differ from the fresh ones, so a copy that merely built a new component
    // would fail.
    net.getCount = 4;
    net.totalDistance = 12.5f;
    net.getEffectFinished = false;
    net.netMoveType = NetMoveType::Return;
    net.netFisherAnimations.push_back(Forever());

    NetFishingComponent copy(net);
    EXPECT_EQ(copy.getCount, 4);
    EXPECT_FLOAT_EQ(copy.totalDistance, 12.5f);
    EXPECT_FALSE(copy.getEffectFinished);
    EXPECT_EQ(copy.netMoveType, NetMoveType::Return);
    // A running coroutine cannot be duplicated, so the copy starts with an empty list and the
    // original keeps its own.
    EXPECT_TRUE(copy.netFisherAnimations.empty());
    EXPECT_EQ(copy.owner, nullptr);
    ASSERT_EQ(net.netFisherAnimations.size(), 1u);
    // Advance reports true while a routine has more to do: copying neither stopped nor moved the
    // original's.
    EXPECT_TRUE(net.netFisherAnimations[0].Advance());
}

TEST(ComponentDefaults, FreshSpotsAndFishermen) {
    FishingSpotComponent spot;
    EXPECT_TRUE(spot.characterFishingSpots.empty());

    BigRodFishingComponent bigRod;
    // Both periods are above 0, as the content rules demand of a big rod, so one authored without
    // them is still valid.
    EXPECT_FLOAT_EQ(bigRod.waitPeriod, 20.0f);
    EXPECT_FLOAT_EQ(bigRod.pullPeriod, 10.0f);
    EXPECT_EQ(bigRod.currentRodState, FishingRodState::Idle);
    EXPECT_EQ(bigRod.startPos, glm::vec3(0.0f));

    CharacterComponent character;
    EXPECT_EQ(character.currentState, CharacterState::Free);
    EXPECT_EQ(character.currentFishingSpot, nullptr);
    EXPECT_FALSE(character.isInitial);
}

TEST(DataDefaults, UpgradePriceHasNoCapAndNetMakesTenDraws) {
    UpgradeData upgrade;
    // -1 stands for no limit, since 0 would be a real amount of money.
    EXPECT_EQ(upgrade.limitMoney, -1);
    EXPECT_TRUE(upgrade.consumeDatas.empty());

    FishingNet net;
    EXPECT_EQ(net.maxGetFishNumbers, 10);
    EXPECT_TRUE(net.getNetFishes.empty());
}

TEST(DataDefaults, ResourcesDataTuning) {
    ResourcesData r;
    EXPECT_FLOAT_EQ(r.maxRopeDistance, 27.0f);
    EXPECT_FLOAT_EQ(r.weightToDownSpeed, 0.1f);
    EXPECT_FLOAT_EQ(r.holdMaxPeriod, 0.5f);
    EXPECT_FLOAT_EQ(r.holdMinPeriod, 0.05f);
    EXPECT_FLOAT_EQ(r.periodDecreaseAmount, 0.05f);
    // One rod level adds a tenth of the speed unless the asset says otherwise; the rod tests set
    // 0.5 instead.
    EXPECT_FLOAT_EQ(r.rodEnhanceSpeedStep, 0.1f);
    // These five share the default 1, so a failure here does not say which of them changed.
    for (float period :
         {r.rodThrowPeriod, r.rodUpPeriod, r.powerToSpeed, r.netReturnSpeed, r.waitPeriod})
        EXPECT_FLOAT_EQ(period, 1.0f);
    EXPECT_TRUE(r.mergeableTypes.empty());
    EXPECT_TRUE(r.characterPrefabs.empty());
}

TEST(StageAreaLevel, CurrentLevelIsHeldToTheListOfSteps) {
    Stage stage;
    // With no steps there is nothing to hold the level to, so the answer is null and callers must
    // check for it.
    EXPECT_EQ(stage.CurrentAreaLevelInfo(), nullptr);

    stage.areaLevelInfos.resize(3);
    struct Case {
        int currentLevel;
        int expected;
    };
    // With three steps the valid indices are 0 to 2: 3 and 40 are held to 2, and -1 to 0.
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{3, 2}, Case{40, 2}, Case{-1, 0}}) {
        stage.currentLevel = c.currentLevel;
        // Compares addresses, so the result must be the list's own element and not a copy of it.
        EXPECT_EQ(stage.CurrentAreaLevelInfo(), &stage.areaLevelInfos[c.expected])
            << "currentLevel " << c.currentLevel;
    }
}

// The integers are what content and the save record store.
TEST(Enumerations, ValuesAndCountsAreFixed) {
    // Inserting or reordering an enumerator shifts the numbers behind it and would give stored
    // data another meaning; a new one belongs at the end.
    EXPECT_EQ(static_cast<int>(CharacterState::Effect), 1);
    EXPECT_EQ(static_cast<int>(CharacterState::Hold), 3);
    EXPECT_EQ(static_cast<int>(FishingRodState::Up), 4);
    EXPECT_EQ(static_cast<int>(NetMoveType::Return), 3);
    EXPECT_EQ(static_cast<int>(FishType::type7), 6);
    EXPECT_EQ(static_cast<int>(LockType::Money), 0);
    EXPECT_EQ(static_cast<int>(FishingType::Net), 1);
    EXPECT_EQ(static_cast<int>(UpgradeType::RodEnhance), 3);
    EXPECT_EQ(static_cast<int>(TutorialState::Finish), 5);
    EXPECT_EQ(static_cast<int>(ApplyType::Multiply), 2);

    // The argument only selects the enumeration by its type. Each count is one more than the
    // highest value above, as Hold is 3 and CharacterState has 4, so a new enumerator needs its
    // count raised too.
    EXPECT_EQ(EnumValueCount(CharacterState{}), 4);
    EXPECT_EQ(EnumValueCount(FishingRodState{}), 5);
    EXPECT_EQ(EnumValueCount(NetMoveType{}), 4);
    EXPECT_EQ(EnumValueCount(FishType{}), 7);
    EXPECT_EQ(EnumValueCount(LockType{}), 1);
    EXPECT_EQ(EnumValueCount(FishingType{}), 2);
    EXPECT_EQ(EnumValueCount(UpgradeType{}), 4);
    EXPECT_EQ(EnumValueCount(TutorialState{}), 6);
    EXPECT_EQ(EnumValueCount(ApplyType{}), 3);
}
