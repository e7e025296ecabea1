// Merges in a small world: the merge button's pair, a merge at a spot handing over the
// place, and a merge at a spot with no place to hand over.
#include "game/fishermen/CharacterMerge.h"

#include <vector>

#include "game/fishermen/CharacterRoutines.h"
#include "platform/math/Quaternion.h"
#include "tests/game/fishermen/CharacterControlWorld.h"

namespace {

using CharacterMergeTest = CharacterControlWorld;

// All cases run in one world, so each begins by emptying it. The pair is the first two free
// fishermen of a level in announcement order; the first walks, and the second gives the new one
// his position and rotation.
TEST_F(CharacterMergeTest, TheMergeButtonMergesTheFirstTwoOfTheLowestLevelThatHasAPair) {
    struct Case {
        const char* what;
        std::vector<int> levels;  // fishermen on the island, in announcement order
        int atSpot;               // how many more of level 1 stand at spots
        int walker, stayer;       // indices into levels; -1: nothing merges
    };
    // The third case shows that fishermen at spots do not count as partners, and the fourth that
    // the top level is passed over even with a pair.
    const std::vector<Case> cases{
        {"three of level 1", {0, 0, 0}, 0, 0, 1},
        {"one of level 1, two of level 2", {0, 1, 1}, 0, 1, 2},
        {"one of level 1 on the island and two at spots", {0}, 2, -1, -1},
        {"two at the top of the ladder", {2, 2}, 0, -1, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The loop runs over a copy, because removing a fisherman changes the list in `stat`.
        for (CharacterComponent* c : std::vector(stat.characterComponents))
            host->gameEvent->onRemovedEntity.Raise(c->owner);
        // Removal does not pass through `onFinishFishing`, so the places are emptied by hand.
        for (FishingSpotComponent* spot : spots)
            for (CharacterFishingSpot& place : spot->characterFishingSpots)
                place.fishingCharacter = nullptr;
        std::vector<CharacterComponent*> free;
        for (std::size_t i = 0; i < k.levels.size(); ++i)
            free.push_back(OnIsland(k.levels[i], {static_cast<float>(i) - 1.0f, 0.0f, 1.0f}));
        // `i` is also the place index, so a case can ask for two at most.
        for (int i = 0; i < k.atSpot; ++i) AtSpot(0, spots[0], i);
        // The turn of 45 degrees marks the one who stays, so the rotation check below shows whose
        // pose the new fisherman took.
        if (k.stayer >= 0)
            free[static_cast<std::size_t>(k.stayer)]->owner->transform->SetRotation(
                Quaternion::AngleAxis(45.0f, glm::vec3(0, 1, 0)));
        const std::size_t count = stat.characterComponents.size();
        merges = 0;

        host->gameEvent->onMergeCharacterButtonPushed.Raise();
        // Half a second leaves time for the walk and the merge at its end.
        Frames(30);
        if (k.walker < 0) {
            EXPECT_EQ(stat.characterComponents.size(), count);
            for (CharacterComponent* c : free) EXPECT_EQ(c->currentState, CharacterState::Free);
            continue;
        }
        const CharacterComponent* stayer = free[static_cast<std::size_t>(k.stayer)];
        // Two leave and one arrives: three fishermen become two.
        ASSERT_EQ(stat.characterComponents.size(), count - 1);
        CharacterComponent* merged = stat.characterComponents.back();
        // In the second case the stayer is index 2 with level 1, so the new type is `types[2]` and
        // the expected x is 2 - 1 = 1.
        EXPECT_EQ(merged->characterType, &types[k.levels[static_cast<std::size_t>(k.stayer)] + 1]);
        EXPECT_EQ(merged->currentState, CharacterState::Free);
        EXPECT_TRUE(Near(Position(merged), {static_cast<float>(k.stayer) - 1.0f, 0.0f, 1.0f}));
        EXPECT_LT(Quaternion::Angle(merged->owner->transform->Rotation(),
                                    Quaternion::AngleAxis(45.0f, glm::vec3(0, 1, 0))),
                  0.01f);
        EXPECT_EQ(merges, 1);
        (void)stayer;
    }
}

TEST_F(CharacterMergeTest, AMergeAtASpotHandsThePlaceToTheNewFishermanWithoutTellingTheTutorial) {
    CharacterComponent* target = AtSpot(0, spots[0], 1);
    CharacterComponent* held = OnIsland(0, {1.0f, 0.0f, 1.0f});
    // `AtSpot` has already recorded the target's start; without this the count below would be two.
    startedFishing.clear();
    PickUp(held);
    // He is dropped on the fisherman himself, not on the spot. No frames follow, so the merge has
    // to be complete when the release returns.
    Release(target->owner);
    ASSERT_EQ(stat.characterComponents.size(), 1u);
    CharacterComponent* merged = stat.characterComponents[0];
    EXPECT_EQ(merged->characterType, &types[1]);
    EXPECT_EQ(merged->currentState, CharacterState::Work);
    EXPECT_EQ(spots[0]->characterFishingSpots[1].fishingCharacter, merged);
    ASSERT_EQ(startedFishing.size(), 1u);
    EXPECT_EQ(startedFishing[0], merged);
    // `onCharacterMerged` is raised for a merge on the island but not for one at a spot; the new
    // fisherman's start of fishing is the only sign here.
    EXPECT_EQ(merges, 0);
    EXPECT_FALSE(merged->boostEffect->ActiveSelf());
}

// The one he was dropped on has no place of that index: they merge where he stands, on
// the island, as a drop onto a free fisherman does.
TEST_F(CharacterMergeTest, AMergeAtASpotWithoutThatPlaceMergesWhereTheTargetStands) {
    std::vector<Routine> list;
    CharacterRoutines routines{list};
    // This merge object is driven directly, with its own routine list, so that a place index no
    // drop would produce can be passed in.
    CharacterMerge merge{routines};
    merge.Connect(stat, *host->gameEvent, *host->gameFunction);
    CharacterComponent* target = AtSpot(0, spots[0], 1);
    CharacterComponent* moving = OnIsland(0, {1.0f, 0.0f, 1.0f});
    // Copied now, because the target is gone after the merge.
    const glm::vec3 at = Position(target);
    // The spot has places 0 and 1 only, so 5 finds none, although the target really stands at
    // place 1.
    merge.MergeFishingCharacter(moving, target, 5);
    ASSERT_EQ(stat.characterComponents.size(), 1u);
    CharacterComponent* merged = stat.characterComponents[0];
    EXPECT_EQ(merged->characterType, &types[1]);
    EXPECT_EQ(merged->currentState, CharacterState::Free);
    EXPECT_EQ(merged->currentFishingSpot, nullptr);
    EXPECT_EQ(merged->owner->transform->parent(), island->transform);
    EXPECT_TRUE(Near(Position(merged), at));
    EXPECT_EQ(merges, 1);
    // Nothing was queued: the merge finished within the call.
    EXPECT_TRUE(list.empty());
}

}  // namespace
