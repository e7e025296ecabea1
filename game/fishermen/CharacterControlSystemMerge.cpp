// CharacterControlSystem, merging: two fishermen of a level become one of the next. A drop
// onto a fisherman merges at once; a drop onto a full spot and the merge button first walk
// the one onto the other. The new fisherman takes the place of the one who stood still.
#include "framework/Entity.h"
#include "framework/GameEvent.h"
#include "framework/GameFunction.h"
#include "game/fishermen/CharacterControlSystem.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "game/model/MergeableType.h"
#include "game/model/ResourcesData.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"

void CharacterControlSystem::OnCharacterPutFreeOtherCharacter(CharacterComponent* ch1,
                                                              CharacterComponent* ch2) {
    MergeCharacter(ch1, ch2);
}

void CharacterControlSystem::OnCharacterPutFishingOtherCharacter(CharacterComponent* ch1,
                                                                 CharacterComponent* ch2,
                                                                 int targetSpotIndex) {
    MergeFishingCharacter(ch1, ch2, targetSpotIndex);
}

void CharacterControlSystem::OnCharacterPutFullFishingSpot(CharacterComponent* ch1,
                                                           CharacterComponent* ch2,
                                                           int targetSpotIndex) {
    if (!ch1 || !ch2) return;
    ch1->currentState = CharacterState::Effect;
    ch2->currentState = CharacterState::Effect;
    StartAnimation(MergeFishingCharacterIE(ch1, ch2, targetSpotIndex, MergePeriod));
    gameEvent->onChangedCharactersCondition.Raise();
}

// The lowest level with two free fishermen on the island; within it the two announced
// first. Levels at the top of the ladder cannot merge and are passed over.
void CharacterControlSystem::OnMergeCharacterButtonPushed() {
    if (!resources) return;
    for (const MergeableType* level : resources->mergeableTypes) {
        if (!level || !level->nextPrefab) continue;
        CharacterComponent* first = nullptr;
        for (CharacterComponent* character : gameStat->characterComponents) {
            if (character->currentState == CharacterState::Effect ||
                character->currentState == CharacterState::Hold || character->currentFishingSpot ||
                character->characterType != level)
                continue;
            if (!first) {
                first = character;
                continue;
            }
            first->currentState = CharacterState::Effect;
            character->currentState = CharacterState::Effect;
            StartAnimation(AutoMergeIE(first, character, MergePeriod));
            // The pair is taken: the button is lit again only by another one.
            gameEvent->onChangedCharactersCondition.Raise();
            return;
        }
    }
}

CharacterComponent* CharacterControlSystem::SpawnNextLevel(const CharacterComponent* character) {
    if (!character || !character->characterType || !character->characterType->nextPrefab)
        return nullptr;
    Corvel::Entity* entity =
        gameFunction->onSpawnEntityFromPool(character->characterType->nextPrefab);
    auto* merged = entity ? entity->GetComponent<CharacterComponent>() : nullptr;
    if (!merged) return nullptr;
    // A pooled fisherman starts his new life without the old one's catch power or fish.
    merged->isInitial = false;
    merged->powerCount = 0.0f;
    return merged;
}

void CharacterControlSystem::MergeCharacter(CharacterComponent* ch1, CharacterComponent* ch2) {
    CharacterComponent* merged = SpawnNextLevel(ch1);
    if (!merged || !ch2) return;
    Transform* transform = merged->owner->transform;
    if (Transform* area = MergeAreaTransform()) transform->SetParent(area, false);
    const Transform* at = ch2->owner->transform;
    transform->SetPositionAndRotation(at->Position(), at->Rotation());
    merged->currentFishingSpot = nullptr;
    merged->currentState = CharacterState::Free;
    HideRod(merged);
    HideBoostEffect(merged);

    gameEvent->onSpawnedEntity.Raise(merged->owner);
    SpawnMergeEffect(transform->Position());
    gameEvent->onRemovedEntity.Raise(ch1->owner);
    gameEvent->onRemovedEntity.Raise(ch2->owner);
    gameEvent->onChangedCharactersCondition.Raise();
    gameEvent->onCharacterMerged.Raise();
}

void CharacterControlSystem::MergeFishingCharacter(CharacterComponent* ch1, CharacterComponent* ch2,
                                                   int spotIndex) {
    if (!ch1 || !ch2) return;
    FishingSpotComponent* spot = ch2->currentFishingSpot;
    if (!spot || spotIndex < 0 ||
        spotIndex >= static_cast<int>(spot->characterFishingSpots.size())) {
        // He has no place to hand over: merge where he stands.
        MergeCharacter(ch1, ch2);
        return;
    }
    CharacterComponent* merged = SpawnNextLevel(ch1);
    if (!merged) return;
    Transform* transform = merged->owner->transform;
    const Transform* at = ch2->owner->transform;
    transform->SetPositionAndRotation(at->Position(), at->Rotation());
    merged->currentState = CharacterState::Work;
    HideBoostEffect(merged);

    CharacterFishingSpot* place = &spot->characterFishingSpots[static_cast<std::size_t>(spotIndex)];
    gameEvent->onFinishFishing.Raise(ch2, spot, place);
    gameEvent->onStartFishing.Raise(merged, spot, place);
    gameEvent->onSpawnedEntity.Raise(merged->owner);
    SpawnMergeEffect(transform->Position());
    gameEvent->onRemovedEntity.Raise(ch1->owner);
    gameEvent->onRemovedEntity.Raise(ch2->owner);
    gameEvent->onChangedCharactersCondition.Raise();
}

// Eases ch1 onto ch2 (position and rotation) over `period`; both merges start with it.
Routine CharacterControlSystem::MoveOntoIE(CharacterComponent* ch1, CharacterComponent* ch2,
                                           float period) {
    Transform* transform = ch1->owner->transform;
    const Transform* target = ch2->owner->transform;
    const glm::vec3 startPos = transform->Position();
    const glm::quat startRot = transform->Rotation();
    float elapsed = 0.0f;
    while (elapsed <= period) {
        const float e = EaseOut(elapsed / period);
        transform->SetPositionAndRotation(startPos + (target->Position() - startPos) * e,
                                          Quaternion::Nlerp(startRot, target->Rotation(), e));
        elapsed += frameTime;
        co_await NextFrame{};
    }
}

Routine CharacterControlSystem::MergeFishingCharacterIE(CharacterComponent* ch1,
                                                        CharacterComponent* ch2, int spotIndex,
                                                        float period) {
    co_await MoveOntoIE(ch1, ch2, period);
    MergeFishingCharacter(ch1, ch2, spotIndex);
}

Routine CharacterControlSystem::AutoMergeIE(CharacterComponent* ch1, CharacterComponent* ch2,
                                            float period) {
    co_await MoveOntoIE(ch1, ch2, period);
    MergeCharacter(ch1, ch2);
}

void CharacterControlSystem::SpawnMergeEffect(glm::vec3 position) {
    if (!gameStat->mergeEffectPrefab) return;
    Corvel::Entity* entity = gameFunction->onSpawnEntityFromPool(gameStat->mergeEffectPrefab);
    if (!entity) return;
    entity->transform->SetPosition(position);
    gameEvent->onSpawnedEntity.Raise(entity);
}
