// CharacterScene: a fisherman's layer, rod and glow, and the island's transform.
#include "game/fishermen/CharacterScene.h"

#include "framework/Entity.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishingRod.h"
#include "game/model/GameStat.h"
#include "platform/scene/SceneObject.h"

// Small helpers for a fisherman's look and the island lookup; each checks its optional pointers,
// so a missing graphic, rod or glow is passed over.
void CharacterScene::SetLayer(CharacterComponent& character, int layer) {
    if (character.owner && character.owner->sceneObject)
        character.owner->sceneObject->layer = layer;
    if (character.graphic) character.graphic->layer = layer;
}

void CharacterScene::HideRod(CharacterComponent& character) {
    if (character.fishingRod) character.fishingRod->sceneObject()->SetActive(false);
}

void CharacterScene::HideBoostEffect(CharacterComponent& character) {
    if (character.boostEffect) character.boostEffect->SetActive(false);
}

// Callers handle null differently: DropFromSky gives up, while PutDown and MergeCharacter keep the
// present parent.
Transform* CharacterScene::IslandTransform(const GameStat& stat) {
    return stat.mergeAreaEntity ? stat.mergeAreaEntity->transform : nullptr;
}
