// CharacterMerge: merges by drop, by a drop onto a full spot and by the merge button.
#include "game/fishermen/CharacterMerge.h"

#include "framework/Entity.h"
#include "framework/GameEvent.h"
#include "framework/GameFunction.h"
#include "game/fishermen/CharacterRoutines.h"
#include "game/fishermen/CharacterScene.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "game/model/MergeableType.h"
#include "game/model/ResourcesData.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"

// Two fishermen of one level are turned into one of the next. ApproachAtSpot and MergeButtonPair
// set both to Effect and start a routine that eases ch1 onto ch2; the routine ends in
// MergeFishingCharacter or MergeCharacter, which get the new fisherman from SpawnNextLevel,
// announce him and then announce the removal of the old two. The Effect state is the claim on a
// pair: it keeps the merge button from picking them again while they move. Connect has to run
// before the rest, as the three pointers are used unchecked.
void CharacterMerge::Connect(GameStat& stat, Corvel::GameEvent& events,
                             Corvel::GameFunction& functions) {
    gameStat = &stat;
    gameEvent = &events;
    gameFunction = &functions;
}

// The levels are not compared here. The result comes from ch1's type alone, so the caller has to
// bring a matching pair.
void CharacterMerge::ApproachAtSpot(CharacterComponent* ch1, CharacterComponent* ch2,
                                    int spotIndex) {
    if (!ch1 || !ch2) return;
    ch1->currentState = CharacterState::Effect;
    ch2->currentState = CharacterState::Effect;
    routines.Start(MergeFishingCharacterIE(ch1, ch2, spotIndex, MergePeriod));
    gameEvent->onChangedCharactersCondition.Raise();
}

void CharacterMerge::MergeButtonPair(const ResourcesData& resources) {
    for (const MergeableType* level : resources.mergeableTypes) {
        // A level with nothing above it must not be paired: SpawnNextLevel would return null and
        // the two would be left in Effect.
        if (!level || !level->nextPrefab) continue;
        CharacterComponent* first = nullptr;
        for (CharacterComponent* character : gameStat->characterComponents) {
            // Held and moving fishermen are driven by the drag or by a routine, and those with a
            // spot belong to it. If the first level has one free fisherman and the second has
            // three, the first two of the second level are taken.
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
            routines.Start(AutoMergeIE(first, character, MergePeriod));
            // The pair is taken: the button is lit again only by another one.
            gameEvent->onChangedCharactersCondition.Raise();
            return;
        }
    }
}

// Both callers give up on null before announcing anything, so a failed spawn removes nobody.
CharacterComponent* CharacterMerge::SpawnNextLevel(const CharacterComponent* character) {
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

void CharacterMerge::MergeCharacter(CharacterComponent* ch1, CharacterComponent* ch2) {
    CharacterComponent* merged = SpawnNextLevel(ch1);
    if (!merged || !ch2) return;
    Transform* transform = merged->owner->transform;
    // The parent is set before the world pose, so ch2's pose is what stands, whatever the change
    // of parent did to the transform.
    if (Transform* area = CharacterScene::IslandTransform(*gameStat))
        transform->SetParent(area, false);
    const Transform* at = ch2->owner->transform;
    transform->SetPositionAndRotation(at->Position(), at->Rotation());
    // SpawnNextLevel resets only the catch fields; spot and state are left to each merge, as they
    // differ between the island and a fishing place.
    merged->currentFishingSpot = nullptr;
    merged->currentState = CharacterState::Free;
    CharacterScene::HideRod(*merged);
    CharacterScene::HideBoostEffect(*merged);

    gameEvent->onSpawnedEntity.Raise(merged->owner);
    SpawnMergeEffect(transform->Position());
    gameEvent->onRemovedEntity.Raise(ch1->owner);
    gameEvent->onRemovedEntity.Raise(ch2->owner);
    gameEvent->onChangedCharactersCondition.Raise();
    gameEvent->onCharacterMerged.Raise();
}

void CharacterMerge::MergeFishingCharacter(CharacterComponent* ch1, CharacterComponent* ch2,
                                           int spotIndex) {
    if (!ch1 || !ch2) return;
    FishingSpotComponent* spot = ch2->currentFishingSpot;
    // ch2's spot is read after the walk, not when it began. With three places, indices 0 to 2
    // pass, while -1 or 3 leads to the merge on the island.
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
    CharacterScene::HideBoostEffect(*merged);

    CharacterFishingSpot* place = &spot->characterFishingSpots[static_cast<std::size_t>(spotIndex)];
    // ch2 finishes before the new fisherman starts, because both events concern the same place.
    gameEvent->onFinishFishing.Raise(ch2, spot, place);
    gameEvent->onStartFishing.Raise(merged, spot, place);
    gameEvent->onSpawnedEntity.Raise(merged->owner);
    SpawnMergeEffect(transform->Position());
    gameEvent->onRemovedEntity.Raise(ch1->owner);
    gameEvent->onRemovedEntity.Raise(ch2->owner);
    gameEvent->onChangedCharactersCondition.Raise();
}

Routine CharacterMerge::MoveOntoIE(CharacterComponent* ch1, CharacterComponent* ch2, float period) {
    // A reference, since the value changes between frames; a copy would keep the time of the first
    // frame for the whole walk.
    const float& frameTime = routines.frameTime;
    Transform* transform = ch1->owner->transform;
    const Transform* target = ch2->owner->transform;
    const glm::vec3 startPos = transform->Position();
    const glm::quat startRot = transform->Rotation();
    float elapsed = 0.0f;
    // ch2's pose is read anew each frame, so he is followed if he moves. With a period of 0.4 and
    // frames of 0.15 the steps fall at 0, 0.15 and 0.3, so ch1 may stop short; that does no harm,
    // as the merge takes its pose from ch2.
    while (elapsed <= period) {
        const float e = routines.EaseOut(elapsed / period);
        transform->SetPositionAndRotation(startPos + (target->Position() - startPos) * e,
                                          Quaternion::Nlerp(startRot, target->Rotation(), e));
        elapsed += frameTime;
        co_await NextFrame{};
    }
}

// Both pointers are kept across the walk, so the two fishermen have to outlive it.
Routine CharacterMerge::MergeFishingCharacterIE(CharacterComponent* ch1, CharacterComponent* ch2,
                                                int spotIndex, float period) {
    co_await MoveOntoIE(ch1, ch2, period);
    MergeFishingCharacter(ch1, ch2, spotIndex);
}

Routine CharacterMerge::AutoMergeIE(CharacterComponent* ch1, CharacterComponent* ch2,
                                    float period) {
    co_await MoveOntoIE(ch1, ch2, period);
    MergeCharacter(ch1, ch2);
}

void CharacterMerge::SpawnMergeEffect(glm::vec3 position) {
    // The effect is optional: without a prefab or an entity the merge simply goes on.
    if (!gameStat->mergeEffectPrefab) return;
    Corvel::Entity* entity = gameFunction->onSpawnEntityFromPool(gameStat->mergeEffectPrefab);
    if (!entity) return;
    entity->transform->SetPosition(position);
    gameEvent->onSpawnedEntity.Raise(entity);
}
