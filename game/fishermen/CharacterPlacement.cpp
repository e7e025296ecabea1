// CharacterPlacement: purchases falling onto the island, walks to a place, returns, and
// putting down on the island.
#include "game/fishermen/CharacterPlacement.h"

#include <cmath>

#include "framework/Entity.h"
#include "framework/GameEvent.h"
#include "framework/GameFunction.h"
#include "game/fishermen/CharacterRoutines.h"
#include "game/fishermen/CharacterScene.h"
#include "game/model/CharacterComponent.h"
#include "game/model/Definition.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "game/model/ResourcesData.h"
#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/scene/Transform.h"

// Fishermen are brought onto the island and moved between it and the fishing places. The public
// calls set the state and pick a goal, and the longer moves run as routines that ease the
// transform frame by frame, then set the final state and raise the events. During a move he is
// Effect, or still Hold when sent home, which keeps others from treating him as free. Connect has
// to come first, since the stat and event pointers are used unchecked.
void CharacterPlacement::Connect(GameStat& stat, Corvel::GameEvent& events,
                                 Corvel::GameFunction& functions) {
    gameStat = &stat;
    gameEvent = &events;
    gameFunction = &functions;
}

void CharacterPlacement::DropFromSky(const ResourcesData& resources, float height, float velocity) {
    // Island and prefab are checked before anything is taken from the pool, so an early return
    // here leaves nothing behind.
    Transform* area = CharacterScene::IslandTransform(*gameStat);
    if (resources.characterPrefabs.empty() || !area) return;
    Corvel::Entity* entity = gameFunction->onSpawnEntityFromPool(resources.characterPrefabs[0]);
    auto* character = entity ? entity->GetComponent<CharacterComponent>() : nullptr;
    if (!character) return;

    Transform* transform = entity->transform;
    transform->SetParent(area, false);
    glm::vec3 ground;
    // The comparison relies on the order of TutorialState: every value up to and including
    // AddHuman counts as the first fisherman's time.
    if (static_cast<int>(gameStat->currentTutorial) <= static_cast<int>(TutorialState::AddHuman)) {
        // The tutorial's first fisherman lands in the middle with most of a catch gathered.
        ground = gameStat->GetMiddlePositionOnMergeSpot();
        character->isInitial = true;
        // With a collect power of 10 he starts at 7.
        character->powerCount = TutorialHeadStart * gameStat->fishingCollectPower;
    } else {
        ground = gameStat->GetRandomPositionOnMergeSpot();
        // A pooled fisherman would otherwise carry his earlier life's catch power, and the
        // tutorial fisherman's fixed fish, into this one.
        character->isInitial = false;
        character->powerCount = 0.0f;
    }
    const glm::quat rotation = Quaternion::AngleAxis(Random::Range(-HalfTurn, HalfTurn), Up);
    // The height is counted from the island: with the island at y 2, ground at y 0 and a height of
    // 20, he starts at y 22.
    const glm::vec3 start = ground + Up * (area->Position().y + height);
    transform->SetPositionAndRotation(start, rotation);

    // Set before he is announced, so the merge button cannot pair him while he is in the air.
    character->currentState = CharacterState::Effect;
    CharacterScene::HideRod(*character);
    character->currentFishingSpot = nullptr;
    if (character->animator) character->animator->Play(Definition::fallingAnimHash);
    CharacterScene::SetLayer(*character, Definition::normalLayer);
    CharacterScene::HideBoostEffect(*character);

    gameEvent->onSpawnedEntity.Raise(entity);
    routines.Start(FallOnMergeAreaIE(character, start, velocity));
    gameEvent->onChangedCharactersCondition.Raise();
}

// A straight fall at constant speed, worked out in the island's own space.
Routine CharacterPlacement::FallOnMergeAreaIE(CharacterComponent* character, glm::vec3 start,
                                              float velocity) {
    // Held by reference, so each step reads the current frame's time.
    const float& frameTime = routines.frameTime;
    Transform* area = CharacterScene::IslandTransform(*gameStat);
    Transform* transform = character->owner->transform;
    float elapsed = 0.0f;
    // The landing point lies straight below the start, at the island's own height. Both ends are
    // then turned into island space, so a moving island carries the fall along with it.
    glm::vec3 end(start.x, area ? area->Position().y : 0.0f, start.z);
    glm::vec3 from = start;
    if (area) {
        end = area->InverseTransformPoint(end);
        from = area->InverseTransformPoint(start);
    }
    // A local drop of 20 at velocity 10 takes 2 seconds. The velocity has to be above zero: a drop
    // divided by zero gives an endless period and he would never land.
    const float period = std::fabs(from.y - end.y) / velocity;
    while (elapsed <= period) {
        // A start already at ground level gives a period of zero; t is then 1 at once instead of
        // the result of 0 / 0.
        const float t = period > 0.0f ? Mathf::Clamp01(elapsed / period) : 1.0f;
        if (area)
            transform->localPosition = from + (end - from) * t;
        else
            transform->SetPosition(from + (end - from) * t);
        elapsed += frameTime;
        co_await NextFrame{};
    }
    // The last step in the loop usually falls a little before the end of the period, so the exact
    // landing point is written here.
    if (area)
        transform->localPosition = end;
    else
        transform->SetPosition(end);
    if (character->animator) character->animator->SetTrigger(Definition::groundingHash);
    // From here on he can be picked for a merge, so the state is set before the listeners are
    // told.
    character->currentState = CharacterState::Free;
    gameEvent->onChangedCharactersCondition.Raise();
    gameEvent->onGroundedSpawnCharacter.Raise(character);
}

// If the index is out of range, StartPlaceCharacter turns the walk into a return to the middle;
// the Effect state set here fits both.
void CharacterPlacement::WalkToPlace(CharacterComponent* character, FishingSpotComponent* spot,
                                     int placeIndex) {
    if (!character || !spot) return;
    character->currentState = CharacterState::Effect;
    StartPlaceCharacter(character, spot, placeIndex, PlacePeriod);
    gameEvent->onChangedCharactersCondition.Raise();
}

void CharacterPlacement::StartPlaceCharacter(CharacterComponent* character,
                                             FishingSpotComponent* spot, int placeIndex,
                                             float period) {
    auto& places = spot->characterFishingSpots;
    if (placeIndex < 0 || placeIndex >= static_cast<int>(places.size())) {
        // No such place: he cannot stand there, so he goes back to the island.
        ReturnToMiddle(character);
        return;
    }
    // The routine keeps this pointer for the whole walk, so the spot's list of places must not be
    // resized until he has arrived.
    CharacterFishingSpot* place = &places[static_cast<std::size_t>(placeIndex)];
    place->fishingCharacter = character;
    routines.Start(PlaceCharacterOnFishingSpot(character, spot, place, period));
}

// The goal is read from the place each frame, so a moving place is followed. A place without a
// transform leaves him where he is for the period, and he starts fishing all the same.
Routine CharacterPlacement::PlaceCharacterOnFishingSpot(CharacterComponent* character,
                                                        FishingSpotComponent* spot,
                                                        CharacterFishingSpot* place, float period) {
    const float& frameTime = routines.frameTime;
    Transform* transform = character->owner->transform;
    const glm::vec3 startPos = transform->Position();
    const glm::quat startRot = transform->Rotation();
    // Normally reserved when the walk was started; a walk started on its own reserves here.
    place->fishingCharacter = character;
    float elapsed = 0.0f;
    while (elapsed <= period) {
        const float e = routines.EaseOut(elapsed / period);
        if (const Transform* target = place->spotTransform)
            transform->SetPositionAndRotation(startPos + (target->Position() - startPos) * e,
                                              Quaternion::Nlerp(startRot, target->Rotation(), e));
        elapsed += frameTime;
        co_await NextFrame{};
    }
    // Closes the gap left by the last eased step, so he fishes from the exact pose of the place.
    if (const Transform* target = place->spotTransform)
        transform->SetPositionAndRotation(target->Position(), target->Rotation());
    // The start is announced while he is still Effect; Work is set before the condition event, so
    // its listeners read the final state.
    gameEvent->onStartFishing.Raise(character, spot, place);
    character->currentState = CharacterState::Work;
    gameEvent->onChangedCharactersCondition.Raise();
    gameEvent->onCharacterPlacedFishingSpot.Raise();
}

// The goal is initPos and initRot, which have to be set before the start: SendBack on the island
// uses the kept pose, while ReturnToMiddle writes a new position.
Routine CharacterPlacement::ReturnFreeSpotIE(CharacterComponent* character, float period) {
    const float& frameTime = routines.frameTime;
    Transform* transform = character->owner->transform;
    const glm::vec3 startPos = transform->Position();
    const glm::quat startRot = transform->Rotation();
    float elapsed = 0.0f;
    while (elapsed <= period) {
        const float e = routines.EaseOut(elapsed / period);
        transform->SetPositionAndRotation(startPos + (character->initPos - startPos) * e,
                                          Quaternion::Nlerp(startRot, character->initRot, e));
        elapsed += frameTime;
        co_await NextFrame{};
    }
    character->currentState = CharacterState::Free;
    if (character->animator)
        character->animator->CrossFade(Definition::idleAnimHash, IdleFadeSeconds);
    gameEvent->onChangedCharactersCondition.Raise();
}

// Effect replaces Hold first, so the merge button passes over him on the way back too. A negative
// index means that his spot has no place for him.
void CharacterPlacement::SendBack(CharacterComponent* character) {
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
        ReturnToMiddle(character);
    } else {
        // Without a spot he came from the island, so the pose kept for him is still the right
        // goal.
        routines.Start(ReturnFreeSpotIE(character, ReturnPeriod));
    }
    gameEvent->onChangedCharactersCondition.Raise();
}

void CharacterPlacement::SendHome(CharacterComponent* character) {
    // ReturnToMiddle replaces only the position, so the facing has to be written here; otherwise
    // he would turn to the rotation kept earlier.
    character->initRot = Quaternion::AngleAxis(HalfTurn, Up);
    // He stays Hold until he is back; the return makes him Free.
    ReturnToMiddle(character);
}

// The spot is cleared so that a later SendBack does not lead him there again. The state stays as
// the caller set it until the routine makes him Free.
void CharacterPlacement::ReturnToMiddle(CharacterComponent* character) {
    character->currentFishingSpot = nullptr;
    character->initPos = gameStat->GetMiddlePositionOnMergeSpot();
    routines.Start(ReturnFreeSpotIE(character, ReturnPeriod));
}

// No routine is needed here: he is Free at once and open to a merge.
void CharacterPlacement::PutDown(CharacterComponent* character, glm::vec3 position) {
    if (!character || !character->owner) return;
    if (character->animator) character->animator->Play(Definition::idleAnimHash);
    character->currentFishingSpot = nullptr;
    Transform* transform = character->owner->transform;
    // He faces the way he faced while dragged, however the island is turned.
    const glm::quat rotation = transform->Rotation();
    if (Transform* area = CharacterScene::IslandTransform(*gameStat))
        transform->SetParent(area, false);
    transform->SetPositionAndRotation(position, rotation);
    character->currentState = CharacterState::Free;
    gameEvent->onChangedCharactersCondition.Raise();
}
