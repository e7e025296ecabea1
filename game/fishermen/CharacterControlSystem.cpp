// CharacterControlSystem: subscriptions, the load step, the per-frame order and the small
// helpers the other files share. Routines live in characterAnimations and are advanced
// here, last to first, so that one ending can be removed without disturbing the walk.
#include "game/fishermen/CharacterControlSystem.h"

#include <algorithm>
#include <iterator>

#include "framework/Entity.h"
#include "framework/EntityManager.h"
#include "framework/GameEvent.h"
#include "game/model/CharacterComponent.h"
#include "game/model/CharacterGroup.h"
#include "game/model/FishingRod.h"
#include "game/model/GameStat.h"
#include "game/model/ResourcesData.h"
#include "platform/content/AssetDatabase.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

// Connects the fishermen's handlers to the game events and drives them once per frame. Touches,
// drops and button presses change a fisherman's state at once or start a routine; OnUpdate then
// advances the routines, moves the held fisherman, counts down the boost glow and refreshes
// animation speeds. Routines pass through StartAnimation, which keeps the list stable while it is
// being walked. The small helpers at the end are shared by the drag, spawn, merge and boost code.
void CharacterControlSystem::SetupEvents() {
    auto& events = *gameEvent;
    events.onOneTouchEntityBegin.Subscribe<&CharacterControlSystem::OnOneTouchEntityBegin>(this);
    events.onOneTouchMove.Subscribe<&CharacterControlSystem::OnOneTouchMoved>(this);
    events.onOneTouchEntityEnded.Subscribe<&CharacterControlSystem::OnOneTouchEntityEnded>(this);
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
    // This event and the next-level button both end in SendHeldHome, which does nothing unless a
    // fisherman is held.
    events.onFinishedNetPullMovement.Subscribe<&CharacterControlSystem::OnFinishedNetPullMovement>(
        this);
    events.onNextLevelButtonPushed.Subscribe<&CharacterControlSystem::OnNextLevelButtonPushed>(
        this);
}

void CharacterControlSystem::OnLoaded() {
    // Read once, so later changes to the camera's field of view do not reach the drag. The drag
    // adds this value times height / 14 to the touch depth: with 60 and a camera at height 7, that
    // is 30.
    if (gameStat->mainCamera) fieldOfView = gameStat->mainCamera->fieldOfView;
    // Without the asset EaseOut turns linear and the merge button does nothing.
    if (!resources) resources = AssetDatabase::Load<ResourcesData>("ResourcesData");
}

void CharacterControlSystem::OnUpdate(float deltaTime) {
    // Has to come before the routines: MoveOntoIE adds frameTime to its elapsed time, and would
    // otherwise use the previous frame's length.
    frameTime = deltaTime;
    UpdateCharacterAnimation();
    UpdateHoldCharacterMovement(deltaTime);
    CountHealEffectTime(deltaTime);
    entityManager->Foreach<CharacterGroup>(
        [this](CharacterGroup& group) { UpdateCharacterSpeed(group); });
}

void CharacterControlSystem::UpdateCharacterAnimation() {
    isWalkingAnimations = true;
    // Advance returns false once a routine has ended. With A, B, C and B ending, C has already run
    // when it slides into B's index, and A is next, so none is skipped or run twice. The cast to
    // int lets an empty list start at -1 and end at once; unsigned arithmetic would wrap.
    for (int i = static_cast<int>(characterAnimations.size()) - 1; i >= 0; --i) {
        if (characterAnimations[static_cast<std::size_t>(i)].Advance()) continue;
        characterAnimations.erase(characterAnimations.begin() + i);
    }
    isWalkingAnimations = false;
    if (startedAnimations.empty()) return;
    // Routines begun during the walk join at the end and are first advanced here next frame.
    std::move(startedAnimations.begin(), startedAnimations.end(),
              std::back_inserter(characterAnimations));
    startedAnimations.clear();
}

// Takes ownership of the routine. Pushing straight into the walked list could reallocate it while
// one of its routines is still running.
void CharacterControlSystem::StartAnimation(Routine routine) {
    (isWalkingAnimations ? startedAnimations : characterAnimations).push_back(std::move(routine));
}

void CharacterControlSystem::SetCharacterLayer(CharacterComponent* character, int layer) {
    if (character->owner && character->owner->sceneObject)
        character->owner->sceneObject->layer = layer;
    if (character->graphic) character->graphic->layer = layer;
}

void CharacterControlSystem::HideRod(CharacterComponent* character) {
    if (character->fishingRod) character->fishingRod->sceneObject()->SetActive(false);
}

// A merged fisherman comes from a pool, so his glow may still be lit from earlier use.
void CharacterControlSystem::HideBoostEffect(CharacterComponent* character) {
    if (character->boostEffect) character->boostEffect->SetActive(false);
}

// Only the result is clamped; the curve receives t as it is. A 0.5 s frame gives the drag t = 1.5,
// which without the curve becomes 1, so the fisherman lands on the target rather than beyond it.
float CharacterControlSystem::EaseOut(float t) const {
    return Mathf::Clamp01(resources ? resources->easeOut.Evaluate(t) : t);
}

// Null when there is no merge area entity; MergeCharacter then leaves the new fisherman's parent
// unchanged.
Transform* CharacterControlSystem::MergeAreaTransform() const {
    return gameStat->mergeAreaEntity ? gameStat->mergeAreaEntity->transform : nullptr;
}
