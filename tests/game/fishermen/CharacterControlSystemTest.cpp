// The fishermen's control system in a small world: every drop-target outcome from the
// held fisherman's side, and the boost glow with the working speed. The drag, placement
// and merge parts have tests of their own.
#include <functional>
#include <string>

#include "game/model/CharacterGroup.h"
#include "game/model/Definition.h"
#include "game/model/Stage.h"
#include "platform/math/Quaternion.h"
#include "tests/game/fishermen/CharacterControlWorld.h"

namespace {

using CharacterControl = CharacterControlWorld;
using World = CharacterControlWorld;

// Every outcome of a release, from the fisherman's side: where he ends and in which state.
TEST_F(CharacterControl, EachReleaseEndsAsTheDropRulesSay) {
    Unlock();
    // The stage of the first spot; not open yet unless a case opens it.
    Stage* stage = level.CreateObject("Stage")->AddBehaviour<Stage>();
    // Ties the first spot to the stage and marks the stage closed. The other cases run with
    // existStage null, and a spot without a stage takes fishermen like one whose stage is open.
    auto closeFirstSpot = [stage](World& w) {
        w.spots[0]->existStage = stage;
        stage->isActive = false;
    };
    // The four places a release can lead to: back where he was picked up, onto the island, into
    // place 0 of the first spot, or gone into a merge.
    enum class End { Back, Island, Place0, Merged };
    struct Case {
        const char* what;
        int heldLevel;
        // Sets the scene up; returns the entity released over.
        std::function<Corvel::Entity*(World&)> over;
        End end;
    };
    // Each entry builds its own scene just before the pick-up and returns the drop target. The
    // lambdas that capture by reference use closeFirstSpot and stage, which are declared above the
    // list and so outlive it.
    const std::vector<Case> cases{
        {"nothing", 0, [](World&) { return nullptr; }, End::Back},
        {"an entity that takes no fishermen", 0,
         [](World& w) {
             // A bare entity with none of the game's components, so no drop rule can apply to it.
             auto* bare = w.level.CreateObject("Rock")->AddBehaviour<Corvel::EntityComponent>();
             return bare->ToEntity();
         },
         End::Back},
        {"the island", 0, [](World& w) { return w.island; }, End::Island},
        {"a spot with a free place", 0, [](World& w) { return w.SpotEntity(0); }, End::Place0},
        {"a locked spot", 0,
         [](World& w) {
             w.Locked()->GetComponent<ObjectLockComponent>()->isLock = true;
             return w.Locked();
         },
         End::Back},
        {"a full spot with an occupant of his level", 0,
         [](World& w) {
             // The spot has two places and both are taken. The match for level 0 stands in the
             // second one, so the search must go past an occupant of another level.
             w.AtSpot(1, w.spots[0], 0);
             w.AtSpot(0, w.spots[0], 1);
             return w.SpotEntity(0);
         },
         End::Merged},
        {"a full spot of other levels", 0,
         [](World& w) {
             w.AtSpot(1, w.spots[0], 0);
             w.AtSpot(1, w.spots[0], 1);
             return w.SpotEntity(0);
         },
         End::Back},
        {"a full spot whose occupant of his level is at the top", 2,
         [](World& w) {
             // The occupant of place 0 has the held fisherman's level, but 2 is the top level and
             // there is nothing to merge into.
             w.AtSpot(2, w.spots[0], 0);
             w.AtSpot(1, w.spots[0], 1);
             return w.SpotEntity(0);
         },
         End::Back},
        {"a full spot whose occupant of his level is busy", 0,
         [](World& w) {
             // The level matches, but an occupant in the Effect state is in the middle of an
             // animation and cannot take part in a merge.
             w.AtSpot(0, w.spots[0], 0)->currentState = CharacterState::Effect;
             w.AtSpot(1, w.spots[0], 1);
             return w.SpotEntity(0);
         },
         End::Back},
        {"a fisherman of his level on the island", 0,
         [](World& w) {
             return w.OnIsland(0, {2.0f, 0.0f, 2.0f})->owner;
         },
         End::Merged},
        {"a fisherman of his level at a spot", 0,
         [](World& w) { return w.AtSpot(0, w.spots[0], 1)->owner; }, End::Merged},
        {"a fisherman of his level, both at the top", 2,
         [](World& w) {
             return w.OnIsland(2, {2.0f, 0.0f, 2.0f})->owner;
         },
         End::Back},
        {"a fisherman in an animation", 0,
         [](World& w) {
             CharacterComponent* t = w.OnIsland(0, {2.0f, 0.0f, 2.0f});
             t->currentState = CharacterState::Effect;
             return t->owner;
         },
         End::Back},
        {"a fisherman of another level at a spot with a free place", 0,
         [](World& w) { return w.AtSpot(1, w.spots[0], 1)->owner; }, End::Place0},
        {"a fisherman of another level on the island", 0,
         [](World& w) {
             return w.OnIsland(1, {2.0f, 0.0f, 2.0f})->owner;
         },
         End::Back},
        {"a free spot of a stage not open yet", 0,
         [&](World& w) {
             closeFirstSpot(w);
             return w.SpotEntity(0);
         },
         End::Back},
        {"a free spot of a stage that has opened", 0,
         [&](World& w) {
             // Closed first and then opened: the spot keeps its stage, so this differs from the
             // plain free spot, which has none.
             closeFirstSpot(w);
             stage->isActive = true;
             return w.SpotEntity(0);
         },
         End::Place0},
        {"a full spot of a closed stage with an occupant of his level", 0,
         [&](World& w) {
             // The same occupants as in the merging case above. The closed stage alone turns the
             // result into a return, so it bars merging as well as placing.
             closeFirstSpot(w);
             w.AtSpot(1, w.spots[0], 0);
             w.AtSpot(0, w.spots[0], 1);
             return w.SpotEntity(0);
         },
         End::Back},
        {"a fisherman of his level at a spot of a closed stage", 0,
         [&](World& w) {
             closeFirstSpot(w);
             return w.AtSpot(0, w.spots[0], 1)->owner;
         },
         End::Back},
        {"a fisherman of another level at a spot of a closed stage", 0,
         [&](World& w) {
             closeFirstSpot(w);
             return w.AtSpot(1, w.spots[0], 1)->owner;
         },
         End::Back},
    };
    // The cases share one fixture, so all that a case can change is undone first. Raising
    // onRemovedEntity has to take the fisherman out of stat.characterComponents, as the loop that
    // empties the list ends on nothing else.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World& w = *this;
        // Start each case from an empty world of fishermen.
        while (!stat.characterComponents.empty())
            host->gameEvent->onRemovedEntity.Raise(stat.characterComponents.back()->owner);
        // The places hold plain pointers to fishermen. Clearing them keeps an occupant of the last
        // case from filling a place in this one.
        for (FishingSpotComponent* spot : spots)
            for (CharacterFishingSpot& place : spot->characterFishingSpots)
                place.fishingCharacter = nullptr;
        Locked()->GetComponent<ObjectLockComponent>()->isLock = false;
        spots[0]->existStage = nullptr;
        // Drops animations still under way, so none of them moves or changes a fisherman of the
        // next case.
        control->characterAnimations.clear();
        merges = 0;

        CharacterComponent* held = OnIsland(c.heldLevel, {-2.0f, 0.0f, -2.0f});
        // A facing that is not the default, so that the island case can tell a kept rotation from
        // a reset one.
        const glm::quat facing = Quaternion::AngleAxis(30.0f, glm::vec3(0, 1, 0));
        held->owner->transform->SetRotation(facing);
        Corvel::Entity* over = c.over(w);
        // Counted after the scene is set up, so the number includes the held fisherman and any
        // that the case added.
        const std::size_t before = stat.characterComponents.size();
        PickUp(held);
        // Being away from his starting place makes the Back outcome a real check: he has to travel
        // to get there.
        held->owner->transform->SetPosition({0.0f, 5.0f, 0.0f});  // carried up into the air
        Release(over, {1.5f, 0.0f, -1.0f});
        // Checked before any frame runs: the release itself ends the touch and restores the layer,
        // whatever the outcome.
        EXPECT_FALSE(control->isTouchingCharacter);
        EXPECT_EQ(held->owner->sceneObject->layer, Definition::normalLayer);
        // About two thirds of a second, enough for the return and the other animations to finish
        // before the end state is read.
        Frames(40);
        switch (c.end) {
            case End::Back:
                EXPECT_EQ(held->currentState, CharacterState::Free);
                // The return keeps its last eased step: within a hair of where he was.
                EXPECT_TRUE(Near(Position(held), {-2.0f, 0.0f, -2.0f}, 0.02f));
                break;
            case End::Island:
                EXPECT_EQ(held->currentState, CharacterState::Free);
                // This is the point given to Release, not the place in the air where he was held.
                EXPECT_TRUE(Near(Position(held), {1.5f, 0.0f, -1.0f}));
                EXPECT_EQ(held->owner->transform->parent(), island->transform);
                EXPECT_LT(Quaternion::Angle(held->owner->transform->Rotation(), facing), 0.01f);
                break;
            case End::Place0:
                EXPECT_EQ(held->currentState, CharacterState::Work);
                // The link is kept on both sides, from the fisherman to his spot and from the
                // place back to him, and both must be set.
                EXPECT_EQ(held->currentFishingSpot, spots[0]);
                EXPECT_EQ(spots[0]->characterFishingSpots[0].fishingCharacter, held);
                EXPECT_TRUE(Near(Position(held),
                                 spots[0]->characterFishingSpots[0].spotTransform->Position()));
                break;
            case End::Merged:
                // Two fishermen become one, so the list is one shorter, for example 2 to 1 on the
                // island. The next check makes sure that the held one is no longer in it.
                EXPECT_EQ(stat.characterComponents.size(), before - 1);
                EXPECT_EQ(std::count(stat.characterComponents.begin(),
                                     stat.characterComponents.end(), held),
                          0);
                break;
        }
    }
}

TEST_F(CharacterControl, TheGlowStaysLitUntilASecondAfterTheLastTapOnFishermenAtWork) {
    CharacterComponent* working = AtSpot(0, spots[0], 0);
    CharacterComponent* idle = OnIsland(0, {1.0f, 0.0f, 1.0f});
    // The boost lights just the fisherman at a spot; the idle one on the island stays dark.
    host->gameEvent->onStartBoost.Raise();
    EXPECT_TRUE(working->boostEffect->ActiveSelf());
    EXPECT_FALSE(idle->boostEffect->ActiveSelf());
    Frames(36);  // 0.6 s
    host->gameEvent->onStartBoost.Raise();
    // 95 frames, about 1.58 s, have now passed since the first tap but 59, just under a second,
    // since the second. The glow is still on, so the second tap restarted the time. Two more
    // frames make 61 and put it out.
    Frames(59);
    EXPECT_TRUE(working->boostEffect->ActiveSelf());
    Frames(2);
    EXPECT_FALSE(working->boostEffect->ActiveSelf());
    EXPECT_FALSE(control->isBoosting);
}

TEST_F(CharacterControl, FishermenAtASpotAnimateAtTheBaseSpeedAndOthersKeepTheirs) {
    CharacterComponent* working = AtSpot(0, spots[0], 0);
    CharacterComponent* idle = OnIsland(0, {1.0f, 0.0f, 1.0f});
    // Gives the idle fisherman a known speed, different from the base speed set next, so that a
    // wrong overwrite would show.
    idle->animator->SetFloat(Definition::speedHash, 1.0f);
    stat.currentBaseSpeed = 1.75f;
    Frames(1);
    EXPECT_EQ(working->animator->GetFloat(Definition::speedHash), 1.75f);
    EXPECT_EQ(idle->animator->GetFloat(Definition::speedHash), 1.0f);
    // Held after a pick-up from the spot, he keeps following the base speed.
    PickUp(working);
    // A new value is needed here: with the base speed unchanged, a held fisherman who had stopped
    // following it would still show 1.75.
    stat.currentBaseSpeed = 2.0f;
    Frames(1);
    EXPECT_EQ(working->animator->GetFloat(Definition::speedHash), 2.0f);
}

}  // namespace
