// CharacterControlSystem, the drag: a touch that begins on a fisherman lifts him off the
// island or out of his place, he trails the finger at a depth that grows with the camera's
// height, and the touch end asks the drop-target rule of whatever lies under the finger
// whether it takes him. A refused drop sends him back where he came from.
#include <cmath>

#include "framework/Entity.h"
#include "framework/GameEvent.h"
#include "game/fishermen/CharacterControlSystem.h"
#include "game/model/CharacterComponent.h"
#include "game/model/CharacterPutableComponent.h"
#include "game/model/CharacterPutableData.h"
#include "game/model/Definition.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

void CharacterControlSystem::OnOneTouchEntityBegin(Corvel::Entity* entity, glm::vec3 touchPos,
                                                   const RaycastHit&) {
    auto* character = entity ? entity->GetComponent<CharacterComponent>() : nullptr;
    if (!character || character->currentState == CharacterState::Effect) return;
    if (isTouchingCharacter && touchingCharacter) {
        // Only a cancelled touch leaves a fisherman held. Touched again, he just follows
        // the new finger; another one touched sends the first back, so none is left
        // hanging in the air for good.
        if (touchingCharacter == character) {
            characterHoldPos = touchPos;
            return;
        }
        isTouchingCharacter = false;
        SetCharacterLayer(touchingCharacter, Definition::normalLayer);
        SendBack(touchingCharacter);
    }

    character->currentState = CharacterState::Hold;
    // His spot stays set: it is where a refused drop sends him back to.
    if (FishingSpotComponent* spot = character->currentFishingSpot) {
        const int index = gameStat->GetFishingSpotExistIndex(character, spot);
        if (index >= 0)
            gameEvent->onFinishFishing.Raise(
                character, spot, &spot->characterFishingSpots[static_cast<std::size_t>(index)]);
    }
    touchingCharacter = character;
    isTouchingCharacter = true;
    characterHoldPos = touchPos;

    Transform* transform = entity->transform;
    transform->SetParent(nullptr, true);
    SetCharacterLayer(character, Definition::effectLayer);
    if (character->animator) character->animator->Play(Definition::pinchHash);
    HideRod(character);
    character->initPos = transform->Position();
    character->initRot = transform->Rotation();
    // Held, he no longer counts for the merge button.
    gameEvent->onChangedCharactersCondition.Raise();
}

void CharacterControlSystem::OnOneTouchMoved(glm::vec3 touchPos) {
    if (isTouchingCharacter) characterHoldPos = touchPos;
}

void CharacterControlSystem::UpdateHoldCharacterMovement(float deltaTime) {
    if (!isTouchingCharacter || !touchingCharacter || !touchingCharacter->owner) return;
    const Camera* camera = gameStat->mainCamera;
    if (!camera) return;
    // The higher the camera, the deeper in front of it the fisherman floats.
    const float k = std::fabs(camera->sceneObject()->transform().Position().y / 14.0f);
    const glm::vec3 screenPoint(characterHoldPos.x, characterHoldPos.y,
                                characterHoldPos.z + fieldOfView * k);
    const glm::vec3 target = camera->ScreenToWorldPoint(screenPoint);
    const float t = EaseOut(deltaTime * 3.0f);
    Transform* transform = touchingCharacter->owner->transform;
    const glm::vec3 position = transform->Position();
    transform->SetPosition(position + (target - position) * t);
}

void CharacterControlSystem::OnOneTouchEntityEnded(Corvel::Entity* entity, glm::vec3,
                                                   const RaycastHit& hit) {
    if (!isTouchingCharacter || !touchingCharacter) return;
    CharacterComponent* character = touchingCharacter;
    isTouchingCharacter = false;
    SetCharacterLayer(character, Definition::normalLayer);
    if (entity) {
        auto* putable = entity->GetComponent<CharacterPutableComponent>();
        if (putable && putable->characterPutableData &&
            putable->characterPutableData->OnTouchCharacterEnded(entity, character, hit, *gameStat,
                                                                 *gameEvent))
            return;
    }
    SendBack(character);
}

void CharacterControlSystem::SendBack(CharacterComponent* character) {
    character->currentState = CharacterState::Effect;
    if (FishingSpotComponent* spot = character->currentFishingSpot) {
        const int index = gameStat->GetFishingSpotFreeIndex(spot, character);
        // A spot of a stage not open yet takes nobody, not even back.
        if (index >= 0 && !GameStat::IsFishingSpotClosed(spot)) {
            StartPlaceCharacter(character, spot, index, PlacePeriod);
            gameEvent->onChangedCharactersCondition.Raise();
            return;
        }
        // Every place of his spot was taken while he was held (or it is closed): he cannot
        // go back there, and standing at its edge without a place he could never be fished
        // with again.
        character->currentFishingSpot = nullptr;
        character->initPos = gameStat->GetMiddlePositionOnMergeSpot();
    }
    StartAnimation(ReturnFreeSpotIE(character, ReturnPeriod));
    gameEvent->onChangedCharactersCondition.Raise();
}

void CharacterControlSystem::OnFinishedNetPullMovement(FishingSpotComponent*,
                                                       NetFishingComponent*) {
    SendHeldHome();
}

// The record is moving on to the next level with everyone on the merge area: a fisherman
// still held would otherwise be dropped into the old level while it fades.
void CharacterControlSystem::OnNextLevelButtonPushed() {
    SendHeldHome();
}

void CharacterControlSystem::SendHeldHome() {
    if (!isTouchingCharacter || !touchingCharacter) return;
    CharacterComponent* character = touchingCharacter;
    isTouchingCharacter = false;
    SetCharacterLayer(character, Definition::normalLayer);
    character->initPos = gameStat->GetMiddlePositionOnMergeSpot();
    character->initRot = Quaternion::AngleAxis(180.0f, glm::vec3(0.0f, 1.0f, 0.0f));
    character->currentFishingSpot = nullptr;
    // He stays Hold until he is back; the return makes him Free.
    StartAnimation(ReturnFreeSpotIE(character, ReturnPeriod));
}
