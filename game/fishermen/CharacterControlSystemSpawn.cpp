// CharacterControlSystem, coming into play and moving about: a bought fisherman falls onto
// the island at a constant speed; one put down on the island stays where he was let go;
// one let go over a free place walks there and starts fishing; a refused one goes back.
#include <cmath>

#include "framework/Entity.h"
#include "framework/GameEvent.h"
#include "framework/GameFunction.h"
#include "game/fishermen/CharacterControlSystem.h"
#include "game/model/CharacterComponent.h"
#include "game/model/Definition.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "game/model/ResourcesData.h"
#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {
constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
}

// Puts a pooled fisherman into the air over the island and leaves the descent to
// FallOnMergeAreaIE. Nothing happens without a prefab, an island or a pooled entity that carries a
// CharacterComponent. Everything an earlier life may have left on him (parent, pose, state, rod,
// spot, layer, boost effect) is set again before he is announced.
void CharacterControlSystem::OnAddHumanOnSky() {
    Transform* area = MergeAreaTransform();
    if (!resources || resources->characterPrefabs.empty() || !area) return;
    Corvel::Entity* entity = gameFunction->onSpawnEntityFromPool(resources->characterPrefabs[0]);
    auto* character = entity ? entity->GetComponent<CharacterComponent>() : nullptr;
    if (!character) return;

    Transform* transform = entity->transform;
    transform->SetParent(area, false);
    glm::vec3 ground;
    // The states are compared by their order, so each tutorial step up to and including AddHuman
    // takes this branch. With a collect power of 10 he starts at 7 and has 3 left to gather.
    if (static_cast<int>(gameStat->currentTutorial) <= static_cast<int>(TutorialState::AddHuman)) {
        // The tutorial's first fisherman lands in the middle with most of a catch gathered.
        ground = gameStat->GetMiddlePositionOnMergeSpot();
        character->isInitial = true;
        character->powerCount = 0.7f * gameStat->fishingCollectPower;
    } else {
        ground = gameStat->GetRandomPositionOnMergeSpot();
        // A pooled fisherman would otherwise carry his earlier life's catch power, and the
        // tutorial fisherman's fixed fish, into this one.
        character->isInitial = false;
        character->powerCount = 0.0f;
    }
    const glm::quat rotation = Quaternion::AngleAxis(Random::Range(-180.0f, 180.0f), Up);
    // With ground y 0, the island at y 0.5 and a spawn height of 10, he starts at y 10.5 and falls
    // 10 units, since the fall ends at the island's own height.
    const glm::vec3 start = ground + Up * (area->Position().y + maxSpawnHeight);
    transform->SetPositionAndRotation(start, rotation);

    // Effect marks him as busy until the fall ends and FallOnMergeAreaIE makes him Free.
    character->currentState = CharacterState::Effect;
    HideRod(character);
    character->currentFishingSpot = nullptr;
    if (character->animator) character->animator->Play(Definition::fallingAnimHash);
    SetCharacterLayer(character, Definition::normalLayer);
    HideBoostEffect(character);

    // CharacterSystem adds him to the list of fishermen on this event, so it has to come before
    // the condition event below, whose listeners may go through that list. By now his pose and
    // state are already set.
    gameEvent->onSpawnedEntity.Raise(entity);
    StartAnimation(FallOnMergeAreaIE(character, start));
    gameEvent->onChangedCharactersCondition.Raise();
}

// A straight fall at constant speed, worked out in the island's own space.
Routine CharacterControlSystem::FallOnMergeAreaIE(CharacterComponent* character, glm::vec3 start) {
    Transform* area = MergeAreaTransform();
    Transform* transform = character->owner->transform;
    float elapsed = 0.0f;
    glm::vec3 end(start.x, area ? area->Position().y : 0.0f, start.z);
    glm::vec3 from = start;
    // Both ends are turned into island space once. Writing localPosition from them keeps the fall
    // attached to the island if it moves meanwhile; without an island the same numbers are used as
    // world positions.
    if (area) {
        end = area->InverseTransformPoint(end);
        from = area->InverseTransformPoint(start);
    }
    // The duration follows from the height, which keeps the speed the same for every drop: 10
    // units at a velocity of 20 take 0.5 s, and after 0.25 s he is halfway. The height is measured
    // in island units, so a scaled island changes the speed seen in the world.
    const float period = std::fabs(from.y - end.y) / fallingVelocity;
    while (elapsed <= period) {
        // A drop of no height has period 0; the loop still runs once, and t = 1 avoids dividing
        // zero by zero.
        const float t = period > 0.0f ? Mathf::Clamp01(elapsed / period) : 1.0f;
        if (area)
            transform->localPosition = from + (end - from) * t;
        else
            transform->SetPosition(from + (end - from) * t);
        elapsed += frameTime;
        co_await NextFrame{};
    }
    // The last pass of the loop usually falls a little short of the period, so the exact landing
    // point is written here.
    if (area)
        transform->localPosition = end;
    else
        transform->SetPosition(end);
    if (character->animator) character->animator->SetTrigger(Definition::groundingHash);
    // He has to be Free before the two events go out, so that their listeners find a fisherman who
    // has landed.
    character->currentState = CharacterState::Free;
    gameEvent->onChangedCharactersCondition.Raise();
    gameEvent->onGroundedSpawnCharacter.Raise(character);
}

// Effect is set before the walk begins, so he counts as busy on the way. He becomes Work on
// arrival, or Free if the place index is refused and he walks back.
void CharacterControlSystem::OnCharacterPutFreeFishingSpot(CharacterComponent* character,
                                                           FishingSpotComponent* spot,
                                                           int targetSpotIndex) {
    if (!character || !spot) return;
    character->currentState = CharacterState::Effect;
    StartPlaceCharacter(character, spot, targetSpotIndex, PlacePeriod);
    gameEvent->onChangedCharactersCondition.Raise();
}

// Checks the index, reserves the place and starts the walk. With three places, indices 0 to 2 are
// accepted; -1 and 3 send him back.
void CharacterControlSystem::StartPlaceCharacter(CharacterComponent* character,
                                                 FishingSpotComponent* spot, int placeIndex,
                                                 float period) {
    auto& places = spot->characterFishingSpots;
    if (placeIndex < 0 || placeIndex >= static_cast<int>(places.size())) {
        // No such place: he cannot stand there, so he goes back to the island.
        character->currentFishingSpot = nullptr;
        // ReturnFreeSpotIE heads for initPos, so the new goal must be stored before that routine
        // starts.
        character->initPos = gameStat->GetMiddlePositionOnMergeSpot();
        StartAnimation(ReturnFreeSpotIE(character, ReturnPeriod));
        return;
    }
    // The walk keeps this pointer over many frames, so the spot's places must not be moved or
    // resized until he has arrived. Reserving at once, not on arrival, shows the place as taken
    // while he is still walking.
    CharacterFishingSpot* place = &places[static_cast<std::size_t>(placeIndex)];
    place->fishingCharacter = character;
    StartAnimation(PlaceCharacterOnFishingSpot(character, spot, place, period));
}

// Eases him from his present pose to the place, then hands him over to the fishing code. The
// period must be above zero, because elapsed time is divided by it.
Routine CharacterControlSystem::PlaceCharacterOnFishingSpot(CharacterComponent* character,
                                                            FishingSpotComponent* spot,
                                                            CharacterFishingSpot* place,
                                                            float period) {
    Transform* transform = character->owner->transform;
    const glm::vec3 startPos = transform->Position();
    const glm::quat startRot = transform->Rotation();
    // Normally reserved when the walk was started; a walk started on its own reserves here.
    place->fishingCharacter = character;
    float elapsed = 0.0f;
    while (elapsed <= period) {
        const float e = EaseOut(elapsed / period);
        // The target is read anew each frame, so a moving place is followed. A place without a
        // transform leaves him where he is, yet he still starts fishing when the time is up.
        if (const Transform* target = place->spotTransform)
            transform->SetPositionAndRotation(startPos + (target->Position() - startPos) * e,
                                              Quaternion::Nlerp(startRot, target->Rotation(), e));
        elapsed += frameTime;
        co_await NextFrame{};
    }
    if (const Transform* target = place->spotTransform)
        transform->SetPositionAndRotation(target->Position(), target->Rotation());
    // FishingSpotSystem::OnStartFishing parents him to the place and aims his rod from his current
    // pose, so the final pose must be set before this event. He turns to Work only after its
    // handlers have run and before the condition event.
    gameEvent->onStartFishing.Raise(character, spot, place);
    character->currentState = CharacterState::Work;
    gameEvent->onChangedCharactersCondition.Raise();
    gameEvent->onCharacterPlacedFishingSpot.Raise();
}

// Eases him back to initPos and initRot, which must be set beforehand and are read each frame. The
// period must be above zero here too.
Routine CharacterControlSystem::ReturnFreeSpotIE(CharacterComponent* character, float period) {
    Transform* transform = character->owner->transform;
    const glm::vec3 startPos = transform->Position();
    const glm::quat startRot = transform->Rotation();
    float elapsed = 0.0f;
    while (elapsed <= period) {
        const float e = EaseOut(elapsed / period);
        transform->SetPositionAndRotation(startPos + (character->initPos - startPos) * e,
                                          Quaternion::Nlerp(startRot, character->initRot, e));
        elapsed += frameTime;
        co_await NextFrame{};
    }
    // He stays in the state his caller gave him until the way back is over, and only then is Free.
    character->currentState = CharacterState::Free;
    if (character->animator) character->animator->CrossFade(Definition::idleAnimHash, 0.1f);
    gameEvent->onChangedCharactersCondition.Raise();
}

// Puts him down at once, with no walk: position is a world position and he is Free before the
// method returns.
void CharacterControlSystem::OnCharacterPutMergeArea(CharacterComponent* character,
                                                     glm::vec3 position) {
    if (!character || !character->owner) return;
    if (character->animator) character->animator->Play(Definition::idleAnimHash);
    character->currentFishingSpot = nullptr;
    Transform* transform = character->owner->transform;
    // He faces the way he faced while dragged, however the island is turned.
    const glm::quat rotation = transform->Rotation();
    // The world pose is written after the change of parent, so that the change cannot shift or
    // turn him.
    if (Transform* area = MergeAreaTransform()) transform->SetParent(area, false);
    transform->SetPositionAndRotation(position, rotation);
    character->currentState = CharacterState::Free;
    gameEvent->onChangedCharactersCondition.Raise();
}
