// The fishermen's drag in a small world: the pick-up, the finger's follow target at the
// camera's height, a cancelled drag ended by another touch, and a drag cut short by a haul.
#include "game/fishermen/CharacterDrag.h"

#include <cmath>

#include "game/model/Definition.h"
#include "platform/math/Quaternion.h"
#include "tests/game/fishermen/CharacterControlWorld.h"

namespace {

using CharacterDragTest = CharacterControlWorld;

TEST_F(CharacterDragTest, APickUpFromASpotFreesThePlaceAndLiftsHimOntoTheEffectLayer) {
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

TEST_F(CharacterDragTest, FishermenInAnAnimationAndOtherEntitiesCannotBePickedUp) {
    CharacterComponent* c = OnIsland(0, {1.0f, 0.0f, 1.0f});
    c->currentState = CharacterState::Effect;
    PickUp(c);
    host->gameEvent->onOneTouchEntityBegin.Raise(SpotEntity(0), glm::vec3(0.0f), RaycastHit{});
    EXPECT_FALSE(control->isTouchingCharacter);
    EXPECT_EQ(c->currentState, CharacterState::Effect);
}

// Camera at height 14 with a 60° field of view: a finger at depth 0 floats him 60 units in
// front of the camera. Three times a frame time of 1/3 s is the curve's end: a full step.
TEST_F(CharacterDragTest, TheHeldFishermanEasesTowardAPointSixtyUnitsInFrontOfTheCamera) {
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

// The depth grows with the camera's height, whichever side of the water it is on.
TEST_F(CharacterDragTest, TheFollowDepthIsTheFieldOfViewPerFourteenUnitsOfCameraHeight) {
    struct Case {
        float height;
        float depth;
    };
    for (const Case& k : {Case{14.0f, 60.0f}, Case{28.0f, 120.0f}, Case{7.0f, 30.0f},
                          Case{-14.0f, 60.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(k.height);
        camera->sceneObject()->transform().SetPosition({0.0f, k.height, -20.0f});
        const glm::vec3 touch(120.0f, 80.0f, 5.0f);
        EXPECT_TRUE(Near(CharacterDrag::FollowTarget(*camera, touch, 60.0f),
                         camera->ScreenToWorldPoint({120.0f, 80.0f, 5.0f + k.depth})));
    }
}

TEST_F(CharacterDragTest, ASecondFishermanTouchedAfterACancelledDragSendsTheFirstBack) {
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

TEST_F(CharacterDragTest, ANetHaulEndsTheDragAndSendsHimToTheIslandsMiddleFacingBack) {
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

}  // namespace
