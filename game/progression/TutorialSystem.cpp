// TutorialSystem: the steps, their pointers, their button restrictions and their saves.
#include "game/progression/TutorialSystem.h"

#include "framework/Entity.h"
#include "framework/EntityComponent.h"
#include "framework/EntityManager.h"
#include "framework/GameEvent.h"
#include "game/hud/AreaMoveButton.h"
#include "game/hud/GamePlayUI.h"
#include "game/hud/TutorialUI.h"
#include "game/hud/UpgradeButton.h"
#include "game/model/CharacterComponent.h"
#include "game/model/CharacterGroup.h"
#include "game/model/GameStat.h"
#include "game/model/Level.h"
#include "game/model/ObjectLockComponent.h"
#include "game/model/Stage.h"
#include "game/model/UpgradeKinds.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace {

using Types = std::vector<UpgradeType>;
using Lesson = UpgradeKinds::Lesson;

// The types of the kinds `pick` keeps, in table order; built once, before play.
template <class Pick>
Types KindsWhere(Pick pick) {
    Types types;
    for (const UpgradeKinds::Kind& kind : UpgradeKinds::kinds)
        if (pick(kind)) types.push_back(kind.type);
    return types;
}

// A button no lesson teaches is held off until the tutorial ends. One that honours its
// flag in every refresh really stays dark; one that follows the money alone only until
// the next money change.
const Types offWhileBuyingFirst = KindsWhere([](const auto& k) { return k.lesson != Lesson::Buy; });
const Types offWhilePlacing = KindsWhere([](const auto&) { return true; });
const Types offWhileMerging = KindsWhere([](const auto& k) { return k.lesson != Lesson::Merge; });
// A restart in the unlock step holds only those that keep the tutorial's word: the load
// refresh lights the others by the money anyway.
const Types offWhileUnlocking =
    KindsWhere([](const auto& k) { return k.lesson == Lesson::None && !k.followsMoneyAlone; });
const Types addOnly = KindsWhere([](const auto& k) { return k.lesson == Lesson::Buy; });
const Types mergeOnly = KindsWhere([](const auto& k) { return k.lesson == Lesson::Merge; });
const Types everyButton = offWhilePlacing;

void HideAreaButton(AreaMoveButton* button) {
    if (button) button->sceneObject()->SetActive(false);
}

}  // namespace

void TutorialSystem::OnLoaded() {
    // Scales the offset to the screen: at a height of 2400, 300 becomes 375. The cast keeps the
    // division from being done in integers.
    arrowOffset.y *= static_cast<float>(Screen::height) / ReferenceScreenHeight;
    const Level* level = gameStat->currentLevel;
    // A copy of the loaded step. The setups below may change gameStat->currentTutorial, while the
    // switch goes on with the step it started from.
    const TutorialState state = gameStat->currentTutorial;
    // The range test relies on the order of the enum values: AddHuman is the first running step
    // and Finish lies after the last.
    running = level && level->isTutorial && state >= TutorialState::AddHuman &&
              state < TutorialState::Finish;
    if (!running) {
        if (gameStat->tutorialUI) gameStat->tutorialUI->sceneObject()->SetActive(false);
        return;
    }
    // All pointers start hidden and each setup shows its own, so this has to come before the
    // switch.
    Show(Finger(), false);
    Show(Arrow(), false);
    Show(UnlockFinger(), false);
    if (GamePlayUI* ui = gameStat->gamePlayUI) {
        HideAreaButton(ui->rightAreaMoveButton);
        HideAreaButton(ui->leftAreaMoveButton);
    }
    switch (state) {
        case TutorialState::AddHuman:
            SetupAddCharacterTutorial();
            ForceButtons(offWhileBuyingFirst, false);
            break;
        case TutorialState::PutHuman:
            SetupPutCharacterTutorial();
            // A restart with nobody to place went back to the first purchase.
            ForceButtons(gameStat->currentTutorial == TutorialState::PutHuman ? offWhilePlacing
                                                                              : offWhileBuyingFirst,
                         false);
            break;
        case TutorialState::TwoAddHuman:
            SetupTwoAddButtonTutorial();
            ForceButtons(offWhileBuyingFirst, false);
            break;
        case TutorialState::Merge:
            // SetupMergeTutorial does not set the step itself; here it is already Merge.
            SetupMergeTutorial();
            ForceButtons(offWhileMerging, false);
            break;
        case TutorialState::Unlock:
            SetupUnlockTutorial();
            // If the lock is already open, the setup ends the tutorial and turns every button on.
            // Holding the rod button off after that would leave it dark with no step left to free
            // it.
            if (running) ForceButtons(offWhileUnlocking, false);
            break;
        case TutorialState::Finish:
            break;
    }
}

void TutorialSystem::OnUpdate(float) {
    if (!running) return;
    // Runs each frame because the targets and the camera can move. The first two calls do nothing
    // while their pointer is hidden, and the third does nothing outside the Unlock step.
    PlaceFinger();
    PlaceArrow();
    UpdateUnlockUIPosition();
}

// --- Buy the first fisherman ---

void TutorialSystem::SetupAddCharacterTutorial() {
    PointArrowAt(UpgradeType::AddCharacter);
    // Removed and then added, so running the setup again, as SetupPutCharacterTutorial may, leaves
    // one subscription and not two. The other steps do the same.
    gameEvent->onAddCharacterButtonPushed.Unsubscribe<&TutorialSystem::OnAddCharacterButtonPushed>(
        this);
    gameEvent->onAddCharacterButtonPushed.Subscribe<&TutorialSystem::OnAddCharacterButtonPushed>(
        this);
}

// The step moves on at the purchase, but the finger waits for the landing. A restart in between
// resumes at PutHuman, where SetupPutCharacterTutorial checks whether there is a fisherman at all.
void TutorialSystem::OnAddCharacterButtonPushed() {
    Show(Arrow(), false);
    SetTutorial(TutorialState::PutHuman);
    gameEvent->onAddCharacterButtonPushed.Unsubscribe<&TutorialSystem::OnAddCharacterButtonPushed>(
        this);
    gameEvent->onGroundedSpawnCharacter.Unsubscribe<&TutorialSystem::OnGroundedSpawnCharacter>(
        this);
    gameEvent->onGroundedSpawnCharacter.Subscribe<&TutorialSystem::OnGroundedSpawnCharacter>(this);
    ForceButtons(addOnly, false);
}

// --- Place him and wait for his first catch ---

void TutorialSystem::OnGroundedSpawnCharacter(CharacterComponent*) {
    // Only the first landing counts; without this, later fishermen would start the placing step
    // again.
    gameEvent->onGroundedSpawnCharacter.Unsubscribe<&TutorialSystem::OnGroundedSpawnCharacter>(
        this);
    SetupPutCharacterTutorial();
}

// Reached from the landing and from a restart, so it works out from the fisherman himself what is
// still to be done: place him, or only wait for a catch.
void TutorialSystem::SetupPutCharacterTutorial() {
    Corvel::Entity* first = entityManager->GetFirst<CharacterGroup>();
    CharacterComponent* character = first ? first->GetComponent<CharacterComponent>() : nullptr;
    if (!character || !first->transform) {
        // Nobody to place (the record lost him): the player is asked to buy one again, and
        // that purchase is the tutorial's first fisherman once more.
        SetTutorial(TutorialState::AddHuman);
        // Needed because OnAddCharacterButtonPushed turned the add button off, and the player has
        // to press it again.
        ForceButtons(addOnly, true);
        SetupAddCharacterTutorial();
        return;
    }
    SetTutorial(TutorialState::PutHuman);
    fingerTarget = first->transform;
    PlaceFinger();
    // A fisherman who already has a spot, as after a restart, needs no finger; the step goes
    // straight to waiting for the catch.
    if (!character->currentFishingSpot) {
        Show(Finger(), true);
        // PlaceFinger skips a hidden pointer, so it has to follow Show to take effect in this
        // frame.
        PlaceFinger();
        gameEvent->onCharacterPlacedFishingSpot
            .Unsubscribe<&TutorialSystem::OnCharacterPlacedFishingSpot>(this);
        gameEvent->onCharacterPlacedFishingSpot
            .Subscribe<&TutorialSystem::OnCharacterPlacedFishingSpot>(this);
    } else {
        gameEvent->onCaughtFish.Unsubscribe<&TutorialSystem::OnCaughtFish>(this);
        gameEvent->onCaughtFish.Subscribe<&TutorialSystem::OnCaughtFish>(this);
    }
}

void TutorialSystem::OnCharacterPlacedFishingSpot() {
    // The step stays the same; the call is for its event, whose handler saves the record now that
    // he is placed.
    SetTutorial(TutorialState::PutHuman);
    gameEvent->onCharacterPlacedFishingSpot
        .Unsubscribe<&TutorialSystem::OnCharacterPlacedFishingSpot>(this);
    gameEvent->onCaughtFish.Unsubscribe<&TutorialSystem::OnCaughtFish>(this);
    gameEvent->onCaughtFish.Subscribe<&TutorialSystem::OnCaughtFish>(this);
    Show(Finger(), false);
    // The target is dropped with the finger, so no pointer to this fisherman is kept into the
    // steps that merge fishermen.
    fingerTarget = nullptr;
}

void TutorialSystem::OnCaughtFish(GetFishEffectComponent*, Stage*) {
    SetupTwoAddButtonTutorial();
    gameEvent->onCaughtFish.Unsubscribe<&TutorialSystem::OnCaughtFish>(this);
}

// --- Buy two more ---

void TutorialSystem::SetupTwoAddButtonTutorial() {
    PointArrowAt(UpgradeType::AddCharacter);
    SetTutorial(TutorialState::TwoAddHuman);
    // The count starts over with the step, so a restart after one of the two purchases asks for
    // two again.
    addButtonPushCount = 0;
    gameEvent->onAddCharacterButtonPushed.Unsubscribe<&TutorialSystem::OnCharacterAddButtonPushes>(
        this);
    gameEvent->onAddCharacterButtonPushed.Subscribe<&TutorialSystem::OnCharacterAddButtonPushes>(
        this);
}

// The first push makes the count 1 and returns; the second makes it 2, which meets
// addButtonPushNumbers and starts the merge step.
void TutorialSystem::OnCharacterAddButtonPushes() {
    ++addButtonPushCount;
    if (addButtonPushCount < addButtonPushNumbers) return;
    SetupMergeTutorial();
    gameEvent->onAddCharacterButtonPushed.Unsubscribe<&TutorialSystem::OnCharacterAddButtonPushes>(
        this);
    // Set here because SetupMergeTutorial only points the arrow and subscribes.
    SetTutorial(TutorialState::Merge);
    ForceButtons(offWhileMerging, false);
    // Merge was held off in the earlier steps, so it has to be turned on explicitly; leaving it
    // out of offWhileMerging would not do that.
    ForceButtons(mergeOnly, true);
}

// --- Merge two ---

void TutorialSystem::SetupMergeTutorial() {
    PointArrowAt(UpgradeType::Merge);
    gameEvent->onCharacterMerged.Unsubscribe<&TutorialSystem::OnAutoMergeButtonPushed>(this);
    gameEvent->onCharacterMerged.Subscribe<&TutorialSystem::OnAutoMergeButtonPushed>(this);
}

// Runs on onCharacterMerged, so the step is completed by a merge that took place and not by a
// press alone.
void TutorialSystem::OnAutoMergeButtonPushed() {
    PointArrowAt(UpgradeType::AddCharacter);
    Show(Arrow(), false);
    gameEvent->onCharacterMerged.Unsubscribe<&TutorialSystem::OnAutoMergeButtonPushed>(this);
    // The step moves on before the level-up is announced, so the record saved with the
    // new stage level already holds the new step: a restart never merges for a second
    // level-up.
    gameStat->currentTutorial = TutorialState::Unlock;
    if (Stage* stage = gameStat->currentStage) {
        // Raised before the event, so that handlers looking up the stage's current area find the
        // one for the new level.
        ++stage->currentLevel;
        gameEvent->onStageLevelup.Raise(stage);
    }
    // The step was set above without an event; SetupUnlockTutorial announces it through
    // SetTutorial.
    SetupUnlockTutorial();
}

// --- Unlock the locked spot ---

void TutorialSystem::SetupUnlockTutorial() {
    SetTutorial(TutorialState::Unlock);
    gameEvent->onUnlockObject.Unsubscribe<&TutorialSystem::OnUnlockObject>(this);
    // Subscribed before the check at the end, so that OnUnlockObject, if called directly from
    // there, also removes this subscription.
    gameEvent->onUnlockObject.Subscribe<&TutorialSystem::OnUnlockObject>(this);
    const Level* level = gameStat->currentLevel;
    // Without an authored lock there is nothing to point at, but the step still waits for an
    // unlock.
    if (level && level->initLockObject) {
        UpdateUnlockUIPosition();
        Show(UnlockFinger(), true);
    }
    // Bought before this step (or paid just before a restart): nothing is left to unlock
    // here, and waiting for another lock would hold the tutorial for the dearest one.
    if (IsInitLockOpen()) OnUnlockObject();
}

void TutorialSystem::UpdateUnlockUIPosition() {
    // OnUpdate calls this in every running step, so the finger is moved only in the step that uses
    // it.
    if (gameStat->currentTutorial != TutorialState::Unlock) return;
    const Level* level = gameStat->currentLevel;
    RectTransform* finger = UnlockFinger();
    if (!level || !level->initLockObject || !finger) return;
    MovePointer(finger, ScreenPoint(level->initLockObject->transform().Position()));
}

// The event names no lock, so the first unlock of any spot ends the tutorial. It is also called
// directly when the pointed-at lock is already open.
void TutorialSystem::OnUnlockObject() {
    Show(UnlockFinger(), false);
    SetTutorial(TutorialState::Finish);
    gameEvent->onUnlockObject.Unsubscribe<&TutorialSystem::OnUnlockObject>(this);
    ForceButtons(everyButton, true);
    // Cleared before onFinishedTutorial, so its handlers see IsRunning() as false and the step as
    // Finish. OnUpdate places no pointers from here on.
    running = false;
    arrowTarget = nullptr;
    gameEvent->onFinishedTutorial.Raise();
}

// --- Helpers ---

void TutorialSystem::SetTutorial(TutorialState state) {
    // Stored before the event, since the handler reads the step from gameStat to save it.
    gameStat->currentTutorial = state;
    gameEvent->onChangedTutorial.Raise();
}

void TutorialSystem::ForceButtons(const std::vector<UpgradeType>& types, bool forceInteractive) {
    gameEvent->onForceInteractiveButton.Raise(types, forceInteractive);
}

void TutorialSystem::PointArrowAt(UpgradeType type) {
    if (UpgradeButton* button = gameStat->GetUpgradeButton(type))
        arrowTarget = &button->sceneObject()->transform();
    // Shown before it is placed, because PlaceArrow leaves a hidden arrow alone.
    Show(Arrow(), true);
    PlaceArrow();
}

void TutorialSystem::PlaceArrow() {
    RectTransform* arrow = Arrow();
    if (!arrow || !arrowTarget || !arrow->sceneObject()->ActiveSelf()) return;
    // The button's position is used as a screen point without the camera, unlike the fisherman's
    // in PlaceFinger, which is a world position.
    MovePointer(arrow, arrowTarget->Position() + arrowOffset);
}

void TutorialSystem::PlaceFinger() {
    RectTransform* finger = Finger();
    if (!finger || !fingerTarget || !finger->sceneObject()->ActiveSelf()) return;
    const glm::vec3 at = ScreenPoint(fingerTarget->Position());
    // The offset is in screen pixels and so is added after the projection: a fisherman at (500,
    // 800) puts the finger at (480, 950).
    MovePointer(finger, glm::vec3(at.x + fingerOffset.x, at.y + fingerOffset.y, 0.0f));
}

glm::vec3 TutorialSystem::ScreenPoint(glm::vec3 world) const {
    // With no camera the result is the screen origin, so callers need no test of their own.
    if (!gameStat->mainCamera) return glm::vec3(0.0f);
    const glm::vec3 screen = gameStat->mainCamera->WorldToScreenPoint(world);
    // The projected depth is dropped to keep the pointer on the overlay's plane.
    return glm::vec3(screen.x, screen.y, 0.0f);
}

// Answers true only when the authored object has an entity behind it; a missing level, object or
// owner counts as not open, so the step keeps waiting.
bool TutorialSystem::IsInitLockOpen() const {
    const Level* level = gameStat->currentLevel;
    if (!level || !level->initLockObject) return false;
    auto* authored = level->initLockObject->GetComponent<Corvel::EntityComponent>();
    if (!authored || !authored->owner) return false;
    const auto* lock = authored->owner->GetComponent<ObjectLockComponent>();
    // An entity without a lock component has nothing to unlock and counts as open.
    return !lock || !lock->isLock;
}

RectTransform* TutorialSystem::Finger() const {
    return gameStat->tutorialUI ? gameStat->tutorialUI->fingerRoot : nullptr;
}

RectTransform* TutorialSystem::Arrow() const {
    return gameStat->tutorialUI ? gameStat->tutorialUI->arrowRoot : nullptr;
}

RectTransform* TutorialSystem::UnlockFinger() const {
    return gameStat->tutorialUI ? gameStat->tutorialUI->unlockFungerRoot : nullptr;
}

void TutorialSystem::MovePointer(RectTransform* pointer, glm::vec3 screenPoint) {
    if (!pointer) return;
    Transform& transform = pointer->sceneObject()->transform();
    // A pointer whose target stands still stops here, which spares a layout each frame.
    if (transform.Position() == screenPoint) return;
    // A pointer never laid out yet would take its authored place at its first layout;
    // laid out once, the move through its transform is what the next layout keeps.
    pointer->Layout();
    transform.SetPosition(screenPoint);
}

void TutorialSystem::Show(RectTransform* pointer, bool shown) {
    if (pointer) pointer->sceneObject()->SetActive(shown);
}
