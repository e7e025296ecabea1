// CharacterControlSystem, the visible side of the tap boost: every boosting tap lights the
// glow of the fishermen at work for a second (a new tap restarts the second), and each
// frame the fishermen at a spot animate at the current base speed.
#include "framework/EntityManager.h"
#include "game/fishermen/CharacterControlSystem.h"
#include "game/model/CharacterComponent.h"
#include "game/model/CharacterGroup.h"
#include "game/model/Definition.h"
#include "game/model/GameStat.h"
#include "platform/animation/Animator.h"
#include "platform/scene/SceneObject.h"

void CharacterControlSystem::OnStartBoost() {
    entityManager->Foreach<CharacterGroup>(
        [this](CharacterGroup& group) { SetupHealEffect(group); });
    isBoosting = true;
    boostEffectTimeCount = 0.0f;
}

void CharacterControlSystem::SetupHealEffect(CharacterGroup& group) {
    const CharacterComponent* character = group.data1;
    if (character->currentFishingSpot && character->boostEffect)
        character->boostEffect->SetActive(true);
}

void CharacterControlSystem::CountHealEffectTime(float deltaTime) {
    if (!isBoosting) return;
    boostEffectTimeCount += deltaTime;
    if (boostEffectTimeCount < boostEffectPeriod) return;
    boostEffectTimeCount = 0.0f;
    isBoosting = false;
    entityManager->Foreach<CharacterGroup>(
        [this](CharacterGroup& group) { DarkenBoostEffect(group); });
}

void CharacterControlSystem::DarkenBoostEffect(CharacterGroup& group) {
    const CharacterComponent* character = group.data1;
    if (character->boostEffect && character->boostEffect->ActiveSelf())
        character->boostEffect->SetActive(false);
}

void CharacterControlSystem::UpdateCharacterSpeed(CharacterGroup& group) {
    const CharacterComponent* character = group.data1;
    if (character->currentFishingSpot && character->animator)
        character->animator->SetFloat(Definition::speedHash, gameStat->currentBaseSpeed);
}
