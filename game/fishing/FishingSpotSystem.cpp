// FishingSpotSystem: subscriptions, a fisherman's arrival at and leave from a place, the
// rods' fish choice and the frame's order (the kinds in their table's order).
#include "game/fishing/FishingSpotSystem.h"

#include <algorithm>

#include "framework/Entity.h"
#include "framework/GameEvent.h"
#include "game/fishing/FishingSpotKind.h"
#include "game/fishing/NetSpotKind.h"
#include "game/model/BigRodFishingComponent.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishingRod.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/ResourcesData.h"
#include "platform/content/AssetDatabase.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

void FishingSpotSystem::SetupEvents() {
    gameEvent->onStartFishing.Subscribe<&FishingSpotSystem::OnStartFishing>(this);
    gameEvent->onFinishFishing.Subscribe<&FishingSpotSystem::OnFinishFishing>(this);
    gameEvent->onFinishedNetFishRemoveEffect
        .Subscribe<&FishingSpotSystem::OnFinishedNetFishRemoveEffect>(this);
}

// An asset already set on the system is kept; the load runs only when there is none, and if it
// finds nothing Tuning() falls back to the defaults. The asset is settled before the kinds' own
// OnLoaded, so a kind that reads the tuning there gets the final values.
void FishingSpotSystem::OnLoaded() {
    if (!resources) resources = AssetDatabase::Load<ResourcesData>("ResourcesData");
    for (const FishingSpotKind* kind : FishingSpotKind::All()) kind->OnLoaded(*this);
}

void FishingSpotSystem::OnUpdate(float deltaTime) {
    // Stored before the kinds run because the hauling routines take no time argument: they add
    // this field to their elapsed time, and set later it would leave them a frame behind.
    frameTime = deltaTime;
    for (const FishingSpotKind* kind : FishingSpotKind::All()) kind->OnUpdate(*this, deltaTime);
}

void FishingSpotSystem::OnStartFishing(CharacterComponent* fisherman, FishingSpotComponent* spot,
                                       CharacterFishingSpot* place) {
    // All three are needed, so a call lacking one changes nothing at all.
    if (!fisherman || !spot || !place) return;
    if (place->spotObject) place->spotObject->SetActive(false);
    // The place and the fisherman are linked before the kind's hook runs, so a hook that goes
    // through the spot's places already finds him there.
    place->fishingCharacter = fisherman;
    fisherman->currentFishingSpot = spot;
    FishingRod* rod = fisherman->fishingRod;
    if (rod) rod->movementTimeCount = 0.0f;
    if (fisherman->owner && fisherman->owner->transform && place->spotTransform)
        fisherman->owner->transform->SetParent(place->spotTransform, true);
    if (fisherman->animator) fisherman->animator->SetBool(mirrorHash, place->mirror);

    Corvel::Entity* entity = spot->owner;
    if (!entity) return;
    // A spot with no kind's marker still gets the common part above; only the hook is skipped.
    if (const FishingSpotKind* kind = FishingSpotKind::Of(*entity))
        kind->OnStartFishing(*this, *entity, fisherman, spot, place);
}

void FishingSpotSystem::OnFinishFishing(CharacterComponent* fisherman, FishingSpotComponent* spot,
                                        CharacterFishingSpot* place) {
    if (!fisherman || !spot || !place) return;
    if (place->spotObject) place->spotObject->SetActive(true);
    // Cleared before the kind's hook, so the places then show only those who remain. A haul
    // routine also compares this field with its own fisherman after each wait, and ends once they
    // differ.
    place->fishingCharacter = nullptr;
    if (fisherman->owner && fisherman->owner->transform)
        fisherman->owner->transform->SetParent(nullptr, true);
    // A part-run cycle is dropped on leaving, not kept for his next place.
    if (fisherman->fishingRod) fisherman->fishingRod->movementTimeCount = 0.0f;

    Corvel::Entity* entity = spot->owner;
    if (!entity) return;
    if (const FishingSpotKind* kind = FishingSpotKind::Of(*entity))
        kind->OnFinishFishing(*this, *entity, fisherman, spot, place);
}

void FishingSpotSystem::OnFinishedNetFishRemoveEffect(NetFishingComponent* net) {
    // Ends the cheering of the net's fishermen, whose routines wait on this flag.
    if (net) net->getEffectFinished = true;
}

void FishingSpotSystem::SetupGetRodFishingData(FishingSpotComponent* spot,
                                               CharacterComponent* fisherman) {
    if (!fisherman || !fisherman->fishingRod) return;
    FishData* fish = nullptr;
    // An initial fisherman gets the first fish of the list whatever his stage, so he needs no
    // spot; the others draw by the spot's stage.
    if (fisherman->isInitial) {
        if (!gameStat->fishDatas.empty()) fish = gameStat->fishDatas.front().fishData;
    } else if (spot) {
        fish = gameStat->GetFishDataPerFishType(
            gameStat->GetRandomFishTypeWithStage(spot->existStage));
    }
    // Written even when nothing was found, so a null replaces the previous catch.
    fisherman->fishingRod->currentFishData = fish;
}

void FishingSpotSystem::SetupGetBigRodFishingData(FishingSpotComponent* spot,
                                                  BigRodFishingComponent* bigRod) {
    if (!spot || !bigRod) return;
    bigRod->currentFishData =
        gameStat->GetFishDataPerFishType(gameStat->GetRandomFishTypeWithStage(spot->existStage));
}

Routine FishingSpotSystem::NetFishingCharacterIE(CharacterComponent* fisherman,
                                                 CharacterFishingSpot* place,
                                                 NetFishingSpotGroup* group) {
    return NetSpotKind::NetFishingCharacterIE(*this, fisherman, place, group);
}

// Grows in a straight line with the level: with a step of 0.1, level 3 gives 1.3, and level 0 or
// -2 gives 1.
float FishingSpotSystem::RodEnhanceFactor() const {
    // A damaged count below zero buys nothing rather than slowing the rods.
    return 1.0f +
           Tuning().rodEnhanceSpeedStep * static_cast<float>(std::max(gameStat->rodLevel, 0));
}

const ResourcesData& FishingSpotSystem::Tuning() const {
    // The asset's own defaults stand in for a missing asset.
    static const ResourcesData defaults;
    // Chosen afresh on each call, so an asset set later applies from the next call.
    return resources ? *resources : defaults;
}
