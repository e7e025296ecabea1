// FishingSpotSystem: subscriptions, a fisherman's arrival at and leave from a place, the
// fish choice and the frame's order (rods, then big rods, then nets).
#include "game/fishing/FishingSpotSystem.h"

#include <algorithm>

#include "framework/Entity.h"
#include "framework/EntityManager.h"
#include "framework/GameEvent.h"
#include "game/model/BigRodFishingComponent.h"
#include "game/model/BigRodFishingSpotGroup.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishingRod.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/GameStat.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/NetFishingSpotGroup.h"
#include "game/model/ResourcesData.h"
#include "game/model/RodFishingComponent.h"
#include "game/model/RodFishingSpotGroup.h"
#include "platform/content/AssetDatabase.h"
#include "platform/math/Bezier.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

void FishingSpotSystem::SetupEvents() {
    gameEvent->onStartFishing.Subscribe<&FishingSpotSystem::OnStartFishing>(this);
    gameEvent->onFinishFishing.Subscribe<&FishingSpotSystem::OnFinishFishing>(this);
    gameEvent->onFinishedNetFishRemoveEffect
        .Subscribe<&FishingSpotSystem::OnFinishedNetFishRemoveEffect>(this);
}

void FishingSpotSystem::OnLoaded() {
    // A tuning asset supplied beforehand is kept. It is settled before the nets are set up, so
    // that their set-up can already read it.
    if (!resources) resources = AssetDatabase::Load<ResourcesData>("ResourcesData");
    entityManager->Foreach<NetFishingSpotGroup>(
        [this](NetFishingSpotGroup& group) { SetupNetFishingSpot(group); });
}

void FishingSpotSystem::OnUpdate(float deltaTime) {
    entityManager->Foreach<RodFishingSpotGroup>(
        [this](RodFishingSpotGroup& group, float dt) { IterateRodFishing(group, dt); }, deltaTime);
    entityManager->Foreach<BigRodFishingSpotGroup>(
        [this](BigRodFishingSpotGroup& group, float dt) { IterateBigRodFishing(group, dt); },
        deltaTime);
    // Stored ahead of the net pass, so that whatever advances there by frameTime uses this frame's
    // time and not the last one's.
    frameTime = deltaTime;
    entityManager->Foreach<NetFishingSpotGroup>(
        [this](NetFishingSpotGroup& group, float dt) { IterateNetFishing(group, dt); }, deltaTime);
}

// Seats a fisherman who has reached his place and starts the work that fits the spot. The spot's
// kind is told by the component on its entity, tried in the order rod, net, big rod, and the first
// match wins.
void FishingSpotSystem::OnStartFishing(CharacterComponent* fisherman, FishingSpotComponent* spot,
                                       CharacterFishingSpot* place) {
    if (!fisherman || !spot || !place) return;
    if (place->spotObject) place->spotObject->SetActive(false);
    place->fishingCharacter = fisherman;
    fisherman->currentFishingSpot = spot;
    FishingRod* rod = fisherman->fishingRod;
    if (rod) rod->movementTimeCount = 0.0f;
    // He keeps his world pose under the new parent, and from then on moves with the place.
    if (fisherman->owner && fisherman->owner->transform && place->spotTransform)
        fisherman->owner->transform->SetParent(place->spotTransform, true);
    Animator* animator = fisherman->animator;
    if (animator) animator->SetBool(mirrorHash, place->mirror);

    Corvel::Entity* entity = spot->owner;
    if (!entity) return;
    if (entity->GetComponent<RodFishingComponent>()) {
        if (!rod) return;
        rod->sceneObject()->SetActive(true);
        if (animator) animator->Play(fishRodThrowHash, -1, 0.0f);
        // The curve is taken from his pose, so it is set after he has been parented and before the
        // Throw state lets the frame cycle use it.
        SetRodThrowCurve(fisherman, rod);
        rod->currentState = FishingRodState::Throw;
    } else if (auto* net = entity->GetComponent<NetFishingComponent>()) {
        // Each arriving fisherman plays the pull, but the haul is drawn only for the first; those
        // who come later join the haul already under way.
        if (animator) animator->Play(netPullHash, -1, 0.0f);
        // A net without its path or its body (broken content) has nothing to haul: it
        // stays uninitialized, so the per-frame cycle passes it by.
        if (!net->isInitialized && net->netSpline && net->fishingNet) {
            net->isInitialized = true;
            SetupGetNetFishingData(spot, net);
        }
    } else if (auto* bigRod = entity->GetComponent<BigRodFishingComponent>()) {
        // He is on the place by now, so a count of 1 means he is alone and the throw starts from
        // the beginning. A second fisherman makes it 2 and leaves the running cycle undisturbed.
        if (gameStat->GetFishingHumanNumbers(spot) == 1) {
            bigRod->currentRodState = FishingRodState::Throw;
            bigRod->currentSpeed = 0.0f;
            bigRod->movementTimeCount = 0.0f;
        }
    }
}

// Frees the place and undoes the seating. His currentFishingSpot is left alone: putting him on the
// island clears it, and arriving at another spot replaces it. A net needs nothing here, so its
// drawn haul stays when he leaves.
void FishingSpotSystem::OnFinishFishing(CharacterComponent* fisherman, FishingSpotComponent* spot,
                                        CharacterFishingSpot* place) {
    if (!fisherman || !spot || !place) return;
    if (place->spotObject) place->spotObject->SetActive(true);
    place->fishingCharacter = nullptr;
    if (fisherman->owner && fisherman->owner->transform)
        fisherman->owner->transform->SetParent(nullptr, true);
    FishingRod* rod = fisherman->fishingRod;
    if (rod) rod->movementTimeCount = 0.0f;

    Corvel::Entity* entity = spot->owner;
    if (!entity) return;
    if (entity->GetComponent<RodFishingComponent>()) {
        if (rod) rod->sceneObject()->SetActive(false);
    } else if (auto* bigRod = entity->GetComponent<BigRodFishingComponent>()) {
        // The place was cleared above, so he no longer counts. When one of two leaves, the big rod
        // works on; when the last one leaves, it goes idle and its water effect is hidden.
        if (gameStat->GetFishingHumanNumbers(spot) <= 0) {
            bigRod->currentRodState = FishingRodState::Idle;
            bigRod->currentSpeed = 0.0f;
            if (bigRod->waterEffect) bigRod->waterEffect->SetActive(false);
        }
    }
}

// Chooses the next fish for his rod. A fisherman marked isInitial gets the first entry of
// fishDatas whatever the spot, so his catch is predictable; the others draw from the spot's stage.
// The result replaces the old fish even when it is null, as with an empty list or no spot.
void FishingSpotSystem::SetupGetRodFishingData(FishingSpotComponent* spot,
                                               CharacterComponent* fisherman) {
    if (!fisherman || !fisherman->fishingRod) return;
    FishData* fish = nullptr;
    if (fisherman->isInitial) {
        if (!gameStat->fishDatas.empty()) fish = gameStat->fishDatas.front().fishData;
    } else if (spot) {
        fish = gameStat->GetFishDataPerFishType(
            gameStat->GetRandomFishTypeWithStage(spot->existStage));
    }
    fisherman->fishingRod->currentFishData = fish;
}

// One fish serves the whole crew, and it is drawn by stage even if an isInitial fisherman is among
// them.
void FishingSpotSystem::SetupGetBigRodFishingData(FishingSpotComponent* spot,
                                                  BigRodFishingComponent* bigRod) {
    if (!spot || !bigRod) return;
    bigRod->currentFishData =
        gameStat->GetFishDataPerFishType(gameStat->GetRandomFishTypeWithStage(spot->existStage));
}

// With a step of 0.1, level 3 gives 1.3 and level 0 gives 1; level -2 also gives 1.
float FishingSpotSystem::RodEnhanceFactor() const {
    const float step = resources ? resources->rodEnhanceSpeedStep : defaultRodEnhanceSpeedStep;
    // A damaged count below zero buys nothing rather than slowing the rods.
    return 1.0f + step * static_cast<float>(std::max(gameStat->rodLevel, 0));
}

// This getter and the two after it fall back to fixed values, so the rods still work when no
// tuning asset was found.
float FishingSpotSystem::RodThrowPeriod() const {
    return resources ? resources->rodThrowPeriod : 1.0f;
}

float FishingSpotSystem::RodUpPeriod() const {
    return resources ? resources->rodUpPeriod : 1.0f;
}

float FishingSpotSystem::WeightToDownSpeed() const {
    return resources ? resources->weightToDownSpeed : 0.1f;
}

// The line lands rodDistance ahead of him, measured from his position on the ground.
void FishingSpotSystem::SetRodThrowCurve(CharacterComponent* fisherman, FishingRod* rod) {
    if (!fisherman->owner || !fisherman->owner->transform) return;
    const Transform& body = *fisherman->owner->transform;
    const glm::vec3 p = body.Position();
    const glm::vec3 f = body.Forward();
    const float distance = gameStat->rodDistance;
    rod->startPos = p;
    // His own height is left out of y, so a level throw ends at world height 0. From (2, 1, 3),
    // facing (0, 0, 1) with a distance of 4, the line lands at (2, 0, 7).
    rod->targetPos = glm::vec3(p.x + f.x * distance, f.y * distance, p.z + f.z * distance);
    rod->controlPos = Bezier::ControlPoint(rod->startPos, rod->targetPos, rodControlHeight);
}
