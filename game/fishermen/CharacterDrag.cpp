// CharacterDrag: the pick-up, following the finger and the release.
#include "game/fishermen/CharacterDrag.h"

#include <cmath>

#include "framework/Entity.h"
#include "framework/GameEvent.h"
#include "game/fishermen/CharacterPlacement.h"
#include "game/fishermen/CharacterRoutines.h"
#include "game/fishermen/CharacterScene.h"
#include "game/model/CharacterComponent.h"
#include "game/model/CharacterPutableComponent.h"
#include "game/model/CharacterPutableData.h"
#include "game/model/Definition.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

// Must run before the other methods: they dereference both pointers without a null check, and
// since only addresses are kept, both objects have to outlive the drag.
void CharacterDrag::Connect(GameStat& stat, Corvel::GameEvent& events) {
    gameStat = &stat;
    gameEvent = &events;
}

void CharacterDrag::PickUp(CharacterComponent& character) {
    character.currentState = CharacterState::Hold;
    // The end of his fishing is announced, but currentFishingSpot stays set on him, so a refused
    // drop still has a spot to refer to.
    if (FishingSpotComponent* spot = character.currentFishingSpot) {
        const int index = gameStat->GetFishingSpotExistIndex(&character, spot);
        // A negative index means he holds no place there; cast to size_t it would index far
        // outside the list.
        if (index >= 0)
            gameEvent->onFinishFishing.Raise(
                &character, spot, &spot->characterFishingSpots[static_cast<std::size_t>(index)]);
    }
    Transform* transform = character.owner->transform;
    transform->SetParent(nullptr, true);
    CharacterScene::SetLayer(character, Definition::effectLayer);
    if (character.animator) character.animator->Play(Definition::pinchHash);
    CharacterScene::HideRod(character);
    // Read after the detaching and before Follow first moves him, so this is the pose he was
    // lifted from.
    character.initPos = transform->Position();
    character.initRot = transform->Rotation();
    // Held, he no longer counts for the merge button.
    gameEvent->onChangedCharactersCondition.Raise();
}

void CharacterDrag::Follow(CharacterComponent& character, glm::vec3 touchPos, float fieldOfView,
                           float deltaTime) {
    const Camera* camera = gameStat->mainCamera;
    if (!camera) return;
    const glm::vec3 target = FollowTarget(*camera, touchPos, fieldOfView);
    // t is the share of the remaining gap closed this frame: at t = 0.25 a gap of 8 shrinks to 6,
    // then to 4.5, so he trails the finger.
    const float t = routines.EaseOut(deltaTime * FollowRate);
    Transform* transform = character.owner->transform;
    const glm::vec3 position = transform->Position();
    transform->SetPosition(position + (target - position) * t);
}

glm::vec3 CharacterDrag::FollowTarget(const Camera& camera, glm::vec3 touchPos, float fieldOfView) {
    // Scales the depth by camera height: at twice the reference height k is 2, and a fieldOfView
    // of 60 adds 120 to touchPos.z. fabs keeps the added depth from changing sign when the camera
    // is below zero.
    const float k =
        std::fabs(camera.sceneObject()->transform().Position().y / ReferenceCameraHeight);
    return camera.ScreenToWorldPoint({touchPos.x, touchPos.y, touchPos.z + fieldOfView * k});
}

void CharacterDrag::Drop(CharacterComponent& character, Corvel::Entity* over,
                         const RaycastHit& hit) {
    LetGo(character);
    if (over) {
        auto* putable = over->GetComponent<CharacterPutableComponent>();
        // True means the target took him and nothing more is done here; a missing rule or a
        // refusal falls through to SendBack.
        if (putable && putable->characterPutableData &&
            putable->characterPutableData->OnTouchCharacterEnded(over, &character, hit, *gameStat,
                                                                 *gameEvent))
            return;
    }
    placement.SendBack(&character);
}

void CharacterDrag::Abandon(CharacterComponent& character) {
    LetGo(character);
    placement.SendBack(&character);
}

void CharacterDrag::SendHome(CharacterComponent& character) {
    LetGo(character);
    placement.SendHome(&character);
}

// Restores only the layer. He is still Hold and unparented afterwards, so each caller must hand
// him on.
void CharacterDrag::LetGo(CharacterComponent& character) {
    CharacterScene::SetLayer(character, Definition::normalLayer);
}
