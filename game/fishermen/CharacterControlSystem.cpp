// CharacterControlSystem: subscriptions, the load step, the per-frame order, the hold state
// and the boost glow; the drag, placement and merge work is handed to the system's parts.
#include "game/fishermen/CharacterControlSystem.h"

#include "framework/Entity.h"
#include "framework/EntityManager.h"
#include "framework/GameEvent.h"
#include "game/model/CharacterComponent.h"
#include "game/model/CharacterGroup.h"
#include "game/model/Definition.h"
#include "game/model/GameStat.h"
#include "game/model/ResourcesData.h"
#include "platform/animation/Animator.h"
#include "platform/content/AssetDatabase.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

// Keeps track of the one fisherman held by the finger and routes touch, button and net events to
// the drag, placement and merge parts, which do the actual work. A touch picks a fisherman up,
// moves only record the finger's position, and OnUpdate makes him follow it until he is dropped or
// sent home. The hold is shared by these handlers as isTouchingCharacter, touchingCharacter and
// characterHoldPos. OnUpdate also advances the routines, times the boost glow and sets the
// animation speed.
void CharacterControlSystem::SetupEvents() {
    // The parts are connected before any subscription, so no event can reach a handler whose part
    // is not connected yet.
    placement.Connect(*gameStat, *gameEvent, *gameFunction);
    merge.Connect(*gameStat, *gameEvent, *gameFunction);
    drag.Connect(*gameStat, *gameEvent);

    auto& events = *gameEvent;
    events.onOneTouchEntityBegin.Subscribe<&CharacterControlSystem::OnOneTouchEntityBegin>(this);
    events.onOneTouchMove.Subscribe<&CharacterControlSystem::OnOneTouchMoved>(this);
    events.onOneTouchEntityEnded.Subscribe<&CharacterControlSystem::OnOneTouchEntityEnded>(this);
    // Where a fisherman was put decides the part: the merge area and a free place go to placement,
    // while the three events that name a second fisherman go to merge.
    events.onCharacterPutMergeArea.Subscribe<&CharacterControlSystem::OnCharacterPutMergeArea>(
        this);
    events.onCharacterPutFreeOtherCharacter
        .Subscribe<&CharacterControlSystem::OnCharacterPutFreeOtherCharacter>(this);
    events.onCharacterPutFishingOtherCharacter
        .Subscribe<&CharacterControlSystem::OnCharacterPutFishingOtherCharacter>(this);
    events.onCharacterPutFreeFishingSpot
        .Subscribe<&CharacterControlSystem::OnCharacterPutFreeFishingSpot>(this);
    events.onCharacterPutFullFishingSpot
        .Subscribe<&CharacterControlSystem::OnCharacterPutFullFishingSpot>(this);
    events.onAddCharacterButtonPushed.Subscribe<&CharacterControlSystem::OnAddHumanOnSky>(this);
    events.onMergeCharacterButtonPushed
        .Subscribe<&CharacterControlSystem::OnMergeCharacterButtonPushed>(this);
    events.onStartBoost.Subscribe<&CharacterControlSystem::OnStartBoost>(this);
    events.onFinishedNetPullMovement.Subscribe<&CharacterControlSystem::OnFinishedNetPullMovement>(
        this);
    events.onNextLevelButtonPushed.Subscribe<&CharacterControlSystem::OnNextLevelButtonPushed>(
        this);
}

void CharacterControlSystem::OnLoaded() {
    // Without a main camera the field of view keeps the value it had, and drag.Follow is given
    // that.
    if (gameStat->mainCamera) fieldOfView = gameStat->mainCamera->fieldOfView;
    // Resources that are already set are kept; the asset is loaded only when there are none.
    if (!resources) resources = AssetDatabase::Load<ResourcesData>("ResourcesData");
    routines.resources = resources;
}

void CharacterControlSystem::OnUpdate(float deltaTime) {
    // Set before AdvanceAll, so the routines advanced this frame find this frame's duration and
    // not the last one's.
    routines.frameTime = deltaTime;
    UpdateCharacterAnimation();
    // The held fisherman is moved after the routines have advanced, so the finger has the later
    // say on his position in the frame.
    UpdateHoldCharacterMovement(deltaTime);
    CountHealEffectTime(deltaTime);
    entityManager->Foreach<CharacterGroup>(
        [this](CharacterGroup& group) { UpdateCharacterSpeed(group); });
}

void CharacterControlSystem::UpdateCharacterAnimation() {
    routines.AdvanceAll();
}

// --- Drag -------------------------------------------------------------------------------

void CharacterControlSystem::OnOneTouchEntityBegin(Corvel::Entity* entity, glm::vec3 touchPos,
                                                   const RaycastHit&) {
    auto* character = entity ? entity->GetComponent<CharacterComponent>() : nullptr;
    // A touch on nothing, on an entity that is no fisherman or on one in the Effect state is
    // ignored, and it leaves a fisherman who is already held as he is.
    if (!character || character->currentState == CharacterState::Effect) return;
    if (isTouchingCharacter && touchingCharacter) {
        // Only a cancelled touch leaves a fisherman held. Touched again, he just follows
        // the new finger; another one touched sends the first back, so none is left
        // hanging in the air for good.
        if (touchingCharacter == character) {
            characterHoldPos = touchPos;
            return;
        }
        // The flag goes down before the drag part is called, here and in the drop and send-home
        // handlers, so an event raised during that call would find nobody held.
        isTouchingCharacter = false;
        drag.Abandon(*touchingCharacter);
    }
    touchingCharacter = character;
    isTouchingCharacter = true;
    // The hold position starts at the touch itself; otherwise the first Follow would pull him
    // toward the last place of an earlier drag.
    characterHoldPos = touchPos;
    drag.PickUp(*character);
}

// Only the target is stored here. The fisherman moves in OnUpdate, so a finger that rests still
// has him following, and several moves in one frame lead to a single step toward the latest.
void CharacterControlSystem::OnOneTouchMoved(glm::vec3 touchPos) {
    if (isTouchingCharacter) characterHoldPos = touchPos;
}

void CharacterControlSystem::UpdateHoldCharacterMovement(float deltaTime) {
    // A held fisherman without an owner is not moved, but the hold itself stays.
    if (!isTouchingCharacter || !touchingCharacter || !touchingCharacter->owner) return;
    drag.Follow(*touchingCharacter, characterHoldPos, fieldOfView, deltaTime);
}

void CharacterControlSystem::OnOneTouchEntityEnded(Corvel::Entity* entity, glm::vec3,
                                                   const RaycastHit& hit) {
    if (!isTouchingCharacter || !touchingCharacter) return;
    // Only the flag ends the hold; touchingCharacter keeps pointing at the last fisherman. Code
    // that asks whether someone is held must therefore test the flag, not just the pointer.
    isTouchingCharacter = false;
    drag.Drop(*touchingCharacter, entity, hit);
}

// Any finished net pull ends the hold, whichever spot or net it was: both arguments are ignored.
void CharacterControlSystem::OnFinishedNetPullMovement(FishingSpotComponent*,
                                                       NetFishingComponent*) {
    SendHeldHome();
}

// The record is moving on to the next level with everyone on the merge area: a fisherman
// still held would otherwise be dropped into the old level while it fades.
void CharacterControlSystem::OnNextLevelButtonPushed() {
    SendHeldHome();
}

// With nobody held this does nothing, so it may be called twice in a row: the first call lowers
// the flag. The touch's own end then finds no hold and drops nothing.
void CharacterControlSystem::SendHeldHome() {
    if (!isTouchingCharacter || !touchingCharacter) return;
    isTouchingCharacter = false;
    drag.SendHome(*touchingCharacter);
}

// --- Placement and spawning -------------------------------------------------------------

void CharacterControlSystem::OnCharacterPutMergeArea(CharacterComponent* character,
                                                     glm::vec3 position) {
    placement.PutDown(character, position);
}

void CharacterControlSystem::OnCharacterPutFreeFishingSpot(CharacterComponent* character,
                                                           FishingSpotComponent* spot,
                                                           int targetSpotIndex) {
    placement.WalkToPlace(character, spot, targetSpotIndex);
}

void CharacterControlSystem::OnAddHumanOnSky() {
    // Without resources the button does nothing.
    if (resources) placement.DropFromSky(*resources, maxSpawnHeight, fallingVelocity);
}

Routine CharacterControlSystem::FallOnMergeAreaIE(CharacterComponent* character, glm::vec3 start) {
    // Passes the same falling velocity as DropFromSky gets, so both kinds of fall share one
    // setting.
    return placement.FallOnMergeAreaIE(character, start, fallingVelocity);
}

Routine CharacterControlSystem::PlaceCharacterOnFishingSpot(CharacterComponent* character,
                                                            FishingSpotComponent* spot,
                                                            CharacterFishingSpot* place,
                                                            float period) {
    return placement.PlaceCharacterOnFishingSpot(character, spot, place, period);
}

Routine CharacterControlSystem::ReturnFreeSpotIE(CharacterComponent* character, float period) {
    return placement.ReturnFreeSpotIE(character, period);
}

// --- Merging ----------------------------------------------------------------------------

void CharacterControlSystem::OnCharacterPutFreeOtherCharacter(CharacterComponent* ch1,
                                                              CharacterComponent* ch2) {
    merge.MergeCharacter(ch1, ch2);
}

void CharacterControlSystem::OnCharacterPutFishingOtherCharacter(CharacterComponent* ch1,
                                                                 CharacterComponent* ch2,
                                                                 int targetSpotIndex) {
    merge.MergeFishingCharacter(ch1, ch2, targetSpotIndex);
}

void CharacterControlSystem::OnCharacterPutFullFishingSpot(CharacterComponent* ch1,
                                                           CharacterComponent* ch2,
                                                           int targetSpotIndex) {
    // A full spot starts an approach that carries both fishermen and the place index, rather than
    // calling a merge directly as the two handlers above do.
    merge.ApproachAtSpot(ch1, ch2, targetSpotIndex);
}

void CharacterControlSystem::OnMergeCharacterButtonPushed() {
    // As with adding a fisherman, the button is ignored while there are no resources.
    if (resources) merge.MergeButtonPair(*resources);
}

void CharacterControlSystem::MergeCharacter(CharacterComponent* ch1, CharacterComponent* ch2) {
    merge.MergeCharacter(ch1, ch2);
}

void CharacterControlSystem::MergeFishingCharacter(CharacterComponent* ch1, CharacterComponent* ch2,
                                                   int spotIndex) {
    merge.MergeFishingCharacter(ch1, ch2, spotIndex);
}

Routine CharacterControlSystem::MergeFishingCharacterIE(CharacterComponent* ch1,
                                                        CharacterComponent* ch2, int spotIndex,
                                                        float period) {
    return merge.MergeFishingCharacterIE(ch1, ch2, spotIndex, period);
}

Routine CharacterControlSystem::AutoMergeIE(CharacterComponent* ch1, CharacterComponent* ch2,
                                            float period) {
    return merge.AutoMergeIE(ch1, ch2, period);
}

Routine CharacterControlSystem::MoveOntoIE(CharacterComponent* ch1, CharacterComponent* ch2,
                                           float period) {
    return merge.MoveOntoIE(ch1, ch2, period);
}

void CharacterControlSystem::SpawnMergeEffect(glm::vec3 position) {
    merge.SpawnMergeEffect(position);
}

// --- Boost and speed: every boosting tap lights the glow of the fishermen at work for a
// second (a new tap restarts the second), and each frame the fishermen at a spot animate
// at the current base speed.

void CharacterControlSystem::OnStartBoost() {
    // This lights only those at a spot at the moment of the tap. A fisherman who arrives while the
    // glow runs is not lit by this pass and waits for the next tap.
    entityManager->Foreach<CharacterGroup>(
        [this](CharacterGroup& group) { SetupHealEffect(group); });
    isBoosting = true;
    // Restarting the count extends the glow: with a period of 1 s, taps at 0 and 0.6 s keep it lit
    // until about 1.6 s.
    boostEffectTimeCount = 0.0f;
}

void CharacterControlSystem::SetupHealEffect(CharacterGroup& group) {
    const CharacterComponent* character = group.data1;
    if (character->currentFishingSpot && character->boostEffect)
        character->boostEffect->SetActive(true);
}

// Adds up frame time while a boost runs and darkens everyone in the first frame where the sum
// reaches the period, so the glow can last up to a frame longer.
void CharacterControlSystem::CountHealEffectTime(float deltaTime) {
    if (!isBoosting) return;
    boostEffectTimeCount += deltaTime;
    if (boostEffectTimeCount < boostEffectPeriod) return;
    boostEffectTimeCount = 0.0f;
    isBoosting = false;
    entityManager->Foreach<CharacterGroup>(
        [this](CharacterGroup& group) { DarkenBoostEffect(group); });
}

// Unlike the lighting step, this does not ask for a fishing spot: a fisherman who left his spot
// during the glow must be darkened too, or he would keep it. Effects that are already off are left
// alone.
void CharacterControlSystem::DarkenBoostEffect(CharacterGroup& group) {
    const CharacterComponent* character = group.data1;
    if (character->boostEffect && character->boostEffect->ActiveSelf())
        character->boostEffect->SetActive(false);
}

void CharacterControlSystem::UpdateCharacterSpeed(CharacterGroup& group) {
    const CharacterComponent* character = group.data1;
    // Written every frame, so a change of the base speed shows without an event. A fisherman away
    // from a spot is skipped, and his animator keeps the last value it was given.
    if (character->currentFishingSpot && character->animator)
        character->animator->SetFloat(Definition::speedHash, gameStat->currentBaseSpeed);
}
