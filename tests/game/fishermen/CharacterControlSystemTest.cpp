// The fishermen's control system in a small world: the pick-up, the finger's follow target,
// every drop-target outcome, the way back, purchases falling onto the island, merges by
// drop and by the merge button, and the boost glow with the working speed.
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

bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    return glm::length(a - b) < eps;
}

TEST_F(CharacterControl, APickUpFromASpotFreesThePlaceAndLiftsHimOntoTheEffectLayer) {
    CharacterComponent* c = AtSpot(0, spots[0], 1);
    const glm::vec3 at = Position(c);
    c->fishingRod->sceneObject()->SetActive(true);
    PickUp(c, {100.0f, 200.0f, 0.0f});
    EXPECT_EQ(c->currentState, CharacterState::Hold);
    EXPECT_EQ(spots[0]->characterFishingSpots[1].fishingCharacter, nullptr);
    EXPECT_EQ(c->currentFishingSpot, spots[0]);  // where a refused drop sends him back
    EXPECT_EQ(c->owner->transform->parent(), nullptr);
    EXPECT_EQ(c->owner->sceneObject->layer, Definition::effectLayer);
    EXPECT_EQ(c->graphic->layer, Definition::effectLayer);
    EXPECT_FALSE(c->fishingRod->sceneObject()->ActiveSelf());
    EXPECT_TRUE(Near(c->initPos, at));
    EXPECT_EQ(control->characterHoldPos, glm::vec3(100.0f, 200.0f, 0.0f));
}

TEST_F(CharacterControl, FishermenInAnAnimationAndOtherEntitiesCannotBePickedUp) {
    CharacterComponent* c = OnIsland(0, {1.0f, 0.0f, 1.0f});
    c->currentState = CharacterState::Effect;
    PickUp(c);
    host->gameEvent->onOneTouchEntityBegin.Raise(SpotEntity(0), glm::vec3(0.0f), RaycastHit{});
    EXPECT_FALSE(control->isTouchingCharacter);
    EXPECT_EQ(c->currentState, CharacterState::Effect);
}

// Camera at height 14 with a 60° field of view: a finger at depth 0 floats him 60 units in
// front of the camera. Three times a frame time of 1/3 s is the curve's end: a full step.
TEST_F(CharacterControl, TheHeldFishermanEasesTowardAPointSixtyUnitsInFrontOfTheCamera) {
    CharacterComponent* c = OnIsland(0, {0.0f, 0.0f, 0.0f});
    const glm::vec3 cameraAt = camera->sceneObject()->transform().Position();
    const glm::vec3 centre = camera->WorldToScreenPoint(cameraAt + glm::vec3(0, 0, 10));
    PickUp(c, {centre.x, centre.y, 0.0f});
    host->OnUpdate(1.0f / 3.0f);
    EXPECT_TRUE(Near(Position(c), cameraAt + glm::vec3(0.0f, 0.0f, 60.0f)));

    // A tenth of a second eases the curve's value at 0.3 of the way to a new target.
    host->gameEvent->onOneTouchMove.Raise({centre.x + 100.0f, centre.y, 0.0f});
    const glm::vec3 from = Position(c);
    const glm::vec3 target = camera->ScreenToWorldPoint({centre.x + 100.0f, centre.y, 60.0f});
    host->OnUpdate(0.1f);
    EXPECT_TRUE(Near(Position(c), from + (target - from) * resources.easeOut.Evaluate(0.3f)));
}

// Every outcome of a release, from the fisherman's side: where he ends and in which state.
TEST_F(CharacterControl, EachReleaseEndsAsTheDropRulesSay) {
    Unlock();
    // The stage of the first spot; not open yet unless a case opens it.
    Stage* stage = level.CreateObject("Stage")->AddBehaviour<Stage>();
    auto closeFirstSpot = [stage](World& w) {
        w.spots[0]->existStage = stage;
        stage->isActive = false;
    };
    enum class End { Back, Island, Place0, Merged };
    struct Case {
        const char* what;
        int heldLevel;
        // Sets the scene up; returns the entity released over.
        std::function<Corvel::Entity*(World&)> over;
        End end;
    };
    const std::vector<Case> cases{
        {"nothing", 0, [](World&) { return nullptr; }, End::Back},
        {"an entity that takes no fishermen", 0,
         [](World& w) {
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
             w.AtSpot(2, w.spots[0], 0);
             w.AtSpot(1, w.spots[0], 1);
             return w.SpotEntity(0);
         },
         End::Back},
        {"a full spot whose occupant of his level is busy", 0,
         [](World& w) {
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
             closeFirstSpot(w);
             stage->isActive = true;
             return w.SpotEntity(0);
         },
         End::Place0},
        {"a full spot of a closed stage with an occupant of his level", 0,
         [&](World& w) {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World& w = *this;
        // Start each case from an empty world of fishermen.
        while (!stat.characterComponents.empty())
            host->gameEvent->onRemovedEntity.Raise(stat.characterComponents.back()->owner);
        for (FishingSpotComponent* spot : spots)
            for (CharacterFishingSpot& place : spot->characterFishingSpots)
                place.fishingCharacter = nullptr;
        Locked()->GetComponent<ObjectLockComponent>()->isLock = false;
        spots[0]->existStage = nullptr;
        control->characterAnimations.clear();
        merges = 0;

        CharacterComponent* held = OnIsland(c.heldLevel, {-2.0f, 0.0f, -2.0f});
        const glm::quat facing = Quaternion::AngleAxis(30.0f, glm::vec3(0, 1, 0));
        held->owner->transform->SetRotation(facing);
        Corvel::Entity* over = c.over(w);
        const std::size_t before = stat.characterComponents.size();
        PickUp(held);
        held->owner->transform->SetPosition({0.0f, 5.0f, 0.0f});  // carried up into the air
        Release(over, {1.5f, 0.0f, -1.0f});
        EXPECT_FALSE(control->isTouchingCharacter);
        EXPECT_EQ(held->owner->sceneObject->layer, Definition::normalLayer);
        Frames(40);
        switch (c.end) {
            case End::Back:
                EXPECT_EQ(held->currentState, CharacterState::Free);
                // The return keeps its last eased step: within a hair of where he was.
                EXPECT_TRUE(Near(Position(held), {-2.0f, 0.0f, -2.0f}, 0.02f));
                break;
            case End::Island:
                EXPECT_EQ(held->currentState, CharacterState::Free);
                EXPECT_TRUE(Near(Position(held), {1.5f, 0.0f, -1.0f}));
                EXPECT_EQ(held->owner->transform->parent(), island->transform);
                EXPECT_LT(Quaternion::Angle(held->owner->transform->Rotation(), facing), 0.01f);
                break;
            case End::Place0:
                EXPECT_EQ(held->currentState, CharacterState::Work);
                EXPECT_EQ(held->currentFishingSpot, spots[0]);
                EXPECT_EQ(spots[0]->characterFishingSpots[0].fishingCharacter, held);
                EXPECT_TRUE(Near(Position(held),
                                 spots[0]->characterFishingSpots[0].spotTransform->Position()));
                break;
            case End::Merged:
                EXPECT_EQ(stat.characterComponents.size(), before - 1);
                EXPECT_EQ(std::count(stat.characterComponents.begin(),
                                     stat.characterComponents.end(), held),
                          0);
                break;
        }
    }
}

TEST_F(CharacterControl, ARefusedFishermanFromASpotGoesBackToItsFirstFreePlaceAndFishesAgain) {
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

TEST_F(CharacterControl, ARefusedFishermanWhoseSpotFilledMeanwhileGoesToTheIsland) {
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
TEST_F(CharacterControl, ARefusedFishermanFromAClosedStagesSpotGoesToTheIsland) {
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

TEST_F(CharacterControl, TheFirstWalkReservesTheLastPlaceSoTheNextDropIsOnAFullSpot) {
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

TEST_F(CharacterControl, ASecondFishermanTouchedAfterACancelledDragSendsTheFirstBack) {
    CharacterComponent* first = OnIsland(0, {1.0f, 0.0f, 1.0f});
    CharacterComponent* second = OnIsland(1, {-1.0f, 0.0f, -1.0f});
    PickUp(first);
    Frames(5);
    PickUp(second);  // the first touch was cancelled: no release came
    EXPECT_EQ(control->touchingCharacter, second);
    Frames(40);
    EXPECT_EQ(first->currentState, CharacterState::Free);
    // He was carried far up toward the camera; the last eased step stops a little short.
    EXPECT_LT(glm::length(Position(first) - glm::vec3(1.0f, 0.0f, 1.0f)), 0.25f);
    EXPECT_EQ(first->owner->sceneObject->layer, Definition::normalLayer);
}

TEST_F(CharacterControl, ANetHaulEndsTheDragAndSendsHimToTheIslandsMiddleFacingBack) {
    CharacterComponent* c = AtSpot(0, spots[0], 0);
    PickUp(c);
    host->gameEvent->onFinishedNetPullMovement.Raise(spots[0], nullptr);
    EXPECT_FALSE(control->isTouchingCharacter);
    EXPECT_EQ(c->currentFishingSpot, nullptr);
    Frames(10);
    EXPECT_EQ(c->currentState, CharacterState::Hold);  // until he is back
    Frames(30);
    EXPECT_EQ(c->currentState, CharacterState::Free);
    EXPECT_TRUE(Near(Position(c), stat.GetMiddlePositionOnMergeSpot(), 0.05f));
    EXPECT_LT(Quaternion::Angle(c->owner->transform->Rotation(),
                                Quaternion::AngleAxis(180.0f, glm::vec3(0, 1, 0))),
              1.0f);
    // The finger's end finds nobody held.
    Release(island);
    EXPECT_EQ(c->currentState, CharacterState::Free);
}

// The island at height 0: he starts 20 up and falls at 30 per second, two thirds of a second.
TEST_F(CharacterControl, ABoughtFishermanFallsTwentyUnitsInTwoThirdsOfASecond) {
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

TEST_F(CharacterControl, ThePurchaseOfTheTutorialsFirstStepIsItsFirstFisherman) {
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

TEST_F(CharacterControl, TheMergeButtonMergesTheFirstTwoOfTheLowestLevelThatHasAPair) {
    struct Case {
        const char* what;
        std::vector<int> levels;  // fishermen on the island, in announcement order
        int atSpot;               // how many more of level 1 stand at spots
        int walker, stayer;       // indices into levels; -1: nothing merges
    };
    const std::vector<Case> cases{
        {"three of level 1", {0, 0, 0}, 0, 0, 1},
        {"one of level 1, two of level 2", {0, 1, 1}, 0, 1, 2},
        {"one of level 1 on the island and two at spots", {0}, 2, -1, -1},
        {"two at the top of the ladder", {2, 2}, 0, -1, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (CharacterComponent* c : std::vector(stat.characterComponents))
            host->gameEvent->onRemovedEntity.Raise(c->owner);
        for (FishingSpotComponent* spot : spots)
            for (CharacterFishingSpot& place : spot->characterFishingSpots)
                place.fishingCharacter = nullptr;
        std::vector<CharacterComponent*> free;
        for (std::size_t i = 0; i < k.levels.size(); ++i)
            free.push_back(OnIsland(k.levels[i], {static_cast<float>(i) - 1.0f, 0.0f, 1.0f}));
        for (int i = 0; i < k.atSpot; ++i) AtSpot(0, spots[0], i);
        if (k.stayer >= 0)
            free[static_cast<std::size_t>(k.stayer)]->owner->transform->SetRotation(
                Quaternion::AngleAxis(45.0f, glm::vec3(0, 1, 0)));
        const std::size_t count = stat.characterComponents.size();
        merges = 0;

        host->gameEvent->onMergeCharacterButtonPushed.Raise();
        Frames(30);
        if (k.walker < 0) {
            EXPECT_EQ(stat.characterComponents.size(), count);
            for (CharacterComponent* c : free) EXPECT_EQ(c->currentState, CharacterState::Free);
            continue;
        }
        const CharacterComponent* stayer = free[static_cast<std::size_t>(k.stayer)];
        ASSERT_EQ(stat.characterComponents.size(), count - 1);
        CharacterComponent* merged = stat.characterComponents.back();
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

TEST_F(CharacterControl, AMergeAtASpotHandsThePlaceToTheNewFishermanWithoutTellingTheTutorial) {
    CharacterComponent* target = AtSpot(0, spots[0], 1);
    CharacterComponent* held = OnIsland(0, {1.0f, 0.0f, 1.0f});
    startedFishing.clear();
    PickUp(held);
    Release(target->owner);
    ASSERT_EQ(stat.characterComponents.size(), 1u);
    CharacterComponent* merged = stat.characterComponents[0];
    EXPECT_EQ(merged->characterType, &types[1]);
    EXPECT_EQ(merged->currentState, CharacterState::Work);
    EXPECT_EQ(spots[0]->characterFishingSpots[1].fishingCharacter, merged);
    ASSERT_EQ(startedFishing.size(), 1u);
    EXPECT_EQ(startedFishing[0], merged);
    EXPECT_EQ(merges, 0);
    EXPECT_FALSE(merged->boostEffect->ActiveSelf());
}

TEST_F(CharacterControl, TheGlowStaysLitUntilASecondAfterTheLastTapOnFishermenAtWork) {
    CharacterComponent* working = AtSpot(0, spots[0], 0);
    CharacterComponent* idle = OnIsland(0, {1.0f, 0.0f, 1.0f});
    host->gameEvent->onStartBoost.Raise();
    EXPECT_TRUE(working->boostEffect->ActiveSelf());
    EXPECT_FALSE(idle->boostEffect->ActiveSelf());
    Frames(36);  // 0.6 s
    host->gameEvent->onStartBoost.Raise();
    Frames(59);
    EXPECT_TRUE(working->boostEffect->ActiveSelf());
    Frames(2);
    EXPECT_FALSE(working->boostEffect->ActiveSelf());
    EXPECT_FALSE(control->isBoosting);
}

TEST_F(CharacterControl, FishermenAtASpotAnimateAtTheBaseSpeedAndOthersKeepTheirs) {
    CharacterComponent* working = AtSpot(0, spots[0], 0);
    CharacterComponent* idle = OnIsland(0, {1.0f, 0.0f, 1.0f});
    idle->animator->SetFloat(Definition::speedHash, 1.0f);
    stat.currentBaseSpeed = 1.75f;
    Frames(1);
    EXPECT_EQ(working->animator->GetFloat(Definition::speedHash), 1.75f);
    EXPECT_EQ(idle->animator->GetFloat(Definition::speedHash), 1.0f);
    // Held after a pick-up from the spot, he keeps following the base speed.
    PickUp(working);
    stat.currentBaseSpeed = 2.0f;
    Frames(1);
    EXPECT_EQ(working->animator->GetFloat(Definition::speedHash), 2.0f);
}

}  // namespace
