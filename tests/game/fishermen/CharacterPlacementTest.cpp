// Where fishermen go in a small world: a refused one back to his place or the island, the
// first walk's reservation, a purchase's fall and the tutorial's first fisherman, and a
// walk to a place that does not exist.
#include "game/fishermen/CharacterPlacement.h"

#include <cmath>
#include <vector>

#include "game/fishermen/CharacterRoutines.h"
#include "game/model/Stage.h"
#include "tests/game/fishermen/CharacterControlWorld.h"

namespace {

using CharacterPlacementTest = CharacterControlWorld;

TEST_F(CharacterPlacementTest,
       ARefusedFishermanFromASpotGoesBackToItsFirstFreePlaceAndFishesAgain) {
    CharacterComponent* c = AtSpot(0, spots[0], 1);
    PickUp(c);
    startedFishing.clear();
    Release(nullptr);
    EXPECT_EQ(c->currentState, CharacterState::Effect);
    EXPECT_EQ(spots[0]->characterFishingSpots[0].fishingCharacter, c);  // reserved at once
    Frames(25);                                                         // 0.4 s and the arrival
    EXPECT_EQ(c->currentState, CharacterState::Work);
    ASSERT_EQ(startedFishing.size(), 1u);
    EXPECT_EQ(startedFishing[0], c);
    EXPECT_TRUE(Near(Position(c), spots[0]->characterFishingSpots[0].spotTransform->Position()));
}

TEST_F(CharacterPlacementTest, ARefusedFishermanWhoseSpotFilledMeanwhileGoesToTheIsland) {
    CharacterComponent* c = AtSpot(0, spots[0], 1);
    PickUp(c);
    // Both places taken while he is held.
    AtSpot(1, spots[0], 0);
    AtSpot(1, spots[0], 1);
    Release(nullptr);
    Frames(40);
    EXPECT_EQ(c->currentState, CharacterState::Free);
    EXPECT_EQ(c->currentFishingSpot, nullptr);
    EXPECT_TRUE(Near(Position(c), stat.GetMiddlePositionOnMergeSpot(), 0.02f));
}

// One who stood at a spot of a stage not open yet (a record can put him there) is not put
// back on it: he goes to the island, and the place is left free.
TEST_F(CharacterPlacementTest, ARefusedFishermanFromAClosedStagesSpotGoesToTheIsland) {
    Stage* stage = level.CreateObject("Stage")->AddBehaviour<Stage>();
    spots[0]->existStage = stage;
    CharacterComponent* c = AtSpot(0, spots[0], 1);
    PickUp(c);
    Release(nullptr);
    Frames(40);
    EXPECT_EQ(c->currentState, CharacterState::Free);
    EXPECT_EQ(c->currentFishingSpot, nullptr);
    EXPECT_TRUE(Near(Position(c), stat.GetMiddlePositionOnMergeSpot(), 0.02f));
    for (const CharacterFishingSpot& place : spots[0]->characterFishingSpots)
        EXPECT_EQ(place.fishingCharacter, nullptr);
}

TEST_F(CharacterPlacementTest, TheFirstWalkReservesTheLastPlaceSoTheNextDropIsOnAFullSpot) {
    AtSpot(1, spots[0], 0);
    CharacterComponent* first = OnIsland(0, {1.0f, 0.0f, 1.0f});
    CharacterComponent* second = OnIsland(0, {-1.0f, 0.0f, -1.0f});
    PickUp(first);
    Release(SpotEntity(0));
    PickUp(second);
    Release(SpotEntity(0));
    // The first is walking (Effect), so the second finds no partner and goes back.
    Frames(40);
    EXPECT_EQ(first->currentState, CharacterState::Work);
    EXPECT_EQ(second->currentState, CharacterState::Free);
    EXPECT_TRUE(Near(Position(second), {-1.0f, 0.0f, -1.0f}, 0.02f));
}

// The island at height 0: he starts 20 up and falls at 30 per second, two thirds of a second.
TEST_F(CharacterPlacementTest, ABoughtFishermanFallsTwentyUnitsInTwoThirdsOfASecond) {
    host->gameEvent->onAddCharacterButtonPushed.Raise();
    ASSERT_EQ(stat.characterComponents.size(), 1u);
    CharacterComponent* c = stat.characterComponents[0];
    EXPECT_EQ(conditionChanges, 1);
    EXPECT_EQ(c->currentState, CharacterState::Effect);
    EXPECT_NEAR(Position(c).y, 20.0f, 1e-4f);
    EXPECT_EQ(c->owner->transform->parent(), island->transform);
    Frames(21);  // a third of a second: halfway down
    EXPECT_NEAR(Position(c).y, 10.0f, 0.4f);
    Frames(18);
    EXPECT_EQ(c->currentState, CharacterState::Effect);
    EXPECT_TRUE(grounded.empty());
    Frames(3);
    EXPECT_EQ(c->currentState, CharacterState::Free);
    EXPECT_EQ(Position(c).y, 0.0f);
    ASSERT_EQ(grounded.size(), 1u);
    EXPECT_EQ(conditionChanges, 2);
    const glm::vec3 p = Position(c);
    EXPECT_LE(std::abs(p.x), 3.5f);
    EXPECT_LE(std::abs(p.z), 3.5f);
}

TEST_F(CharacterPlacementTest, ThePurchaseOfTheTutorialsFirstStepIsItsFirstFisherman) {
    struct Case {
        TutorialState step;
        bool initial;
        float power;
    };
    for (const Case& k :
         {Case{TutorialState::AddHuman, true, 14.0f}, Case{TutorialState::PutHuman, false, 0.0f},
          Case{TutorialState::Finish, false, 0.0f}}) {
        SCOPED_TRACE(static_cast<int>(k.step));
        // The same pooled fisherman each time: a new life starts from the step's values.
        for (CharacterComponent* c : std::vector(stat.characterComponents))
            host->gameEvent->onRemovedEntity.Raise(c->owner);
        stat.currentTutorial = k.step;
        host->gameEvent->onAddCharacterButtonPushed.Raise();
        CharacterComponent* c = stat.characterComponents.back();
        EXPECT_EQ(c->isInitial, k.initial);
        EXPECT_EQ(c->powerCount, k.power);
        if (k.initial) {
            EXPECT_NEAR(Position(c).x, 0.0f, 1e-4f);
            EXPECT_NEAR(Position(c).z, 0.0f, 1e-4f);
        }
        Frames(45);
    }
}

// A place index the spot does not have: nothing is reserved and he walks to the island.
TEST_F(CharacterPlacementTest, AWalkToAPlaceTheSpotDoesNotHaveEndsOnTheIslandsMiddle) {
    std::vector<Routine> list;
    CharacterRoutines routines{list};
    routines.resources = &resources;
    CharacterPlacement placement{routines};
    placement.Connect(stat, *host->gameEvent, *host->gameFunction);
    CharacterComponent* c = OnIsland(0, {2.0f, 0.0f, 2.0f});
    c->currentFishingSpot = spots[0];
    for (int index : {-1, 2}) {
        SCOPED_TRACE(index);
        placement.StartPlaceCharacter(c, spots[0], index, CharacterPlacement::PlacePeriod);
        ASSERT_EQ(list.size(), 1u);
        routines.frameTime = Frame;
        for (int i = 0; i < 40 && !list.empty(); ++i) routines.AdvanceAll();
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(c->currentState, CharacterState::Free);
        EXPECT_EQ(c->currentFishingSpot, nullptr);
        EXPECT_TRUE(Near(Position(c), stat.GetMiddlePositionOnMergeSpot(), 0.02f));
        for (const CharacterFishingSpot& place : spots[0]->characterFishingSpots)
            EXPECT_EQ(place.fishingCharacter, nullptr);
    }
}

}  // namespace
