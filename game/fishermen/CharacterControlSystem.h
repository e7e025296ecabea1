// CharacterControlSystem: moves the fishermen. The player picks one up, drags him and lets
// him go over the island, a fishing spot or another fisherman; bought fishermen fall from
// the sky; walks, returns and merge approaches are routines advanced once per frame; a tap
// lights the glow on the fishermen at work. Every change of whether a fisherman could merge
// (held, walking, merging, back) is announced, so the merge button never looks pressable
// when a press would do nothing. This header holds the whole class; its methods
// are spread by concern:
//   CharacterControlSystem.cpp       subscriptions, load step, the per-frame order, routines
//   CharacterControlSystemDrag.cpp   pick-up, following the finger, release, a net haul's end
//                                    and the next level's
//   CharacterControlSystemSpawn.cpp  purchases falling onto the island, walks to a place,
//                                    returns, putting down on the island
//   CharacterControlSystemMerge.cpp  merges by drop and by the merge button
//   CharacterControlSystemBoost.cpp  the boost glow and the working fishermen's speed
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"
#include "platform/physics/RaycastHit.h"
#include "platform/time/Routine.h"

class CharacterComponent;
class CharacterGroup;
class FishingSpotComponent;
class NetFishingComponent;
class ResourcesData;
class Transform;
struct CharacterFishingSpot;

namespace Corvel {
class Entity;
}

class CharacterControlSystem : public Corvel::AGameSystem, public Corvel::IUpdateSystem {
public:
    // The walks, returns and approaches take these many seconds.
    static constexpr float PlacePeriod = 0.4f;
    static constexpr float ReturnPeriod = 0.5f;
    static constexpr float MergePeriod = 0.4f;
    static constexpr float boostEffectPeriod = 1.0f;

    bool isTouchingCharacter = false;
    glm::vec3 characterHoldPos{0.0f};
    // The held fisherman; keeps pointing at the last one after the drop.
    CharacterComponent* touchingCharacter = nullptr;
    std::vector<Routine> characterAnimations;
    float fieldOfView = 0.0f;
    float maxSpawnHeight = 20.0f;
    float fallingVelocity = 30.0f;
    float boostEffectTimeCount = 0.0f;
    bool isBoosting = false;
    // The tuning asset (easing curve, the ladder); found at load unless already given.
    ResourcesData* resources = nullptr;

    void SetupEvents() override;
    void OnLoaded() override;
    void OnUpdate(float deltaTime) override;

    void UpdateCharacterAnimation();
    void UpdateHoldCharacterMovement(float deltaTime);

    // Drag.
    void OnOneTouchEntityBegin(Corvel::Entity* entity, glm::vec3 touchPos, const RaycastHit& hit);
    void OnOneTouchMoved(glm::vec3 touchPos);
    void OnOneTouchEntityEnded(Corvel::Entity* entity, glm::vec3 touchPos, const RaycastHit& hit);
    void OnFinishedNetPullMovement(FishingSpotComponent* spot, NetFishingComponent* net);
    void OnNextLevelButtonPushed();

    // Placement and spawning.
    void OnCharacterPutMergeArea(CharacterComponent* character, glm::vec3 position);
    void OnCharacterPutFreeFishingSpot(CharacterComponent* character, FishingSpotComponent* spot,
                                       int targetSpotIndex);
    void OnAddHumanOnSky();
    Routine FallOnMergeAreaIE(CharacterComponent* character, glm::vec3 start);
    Routine PlaceCharacterOnFishingSpot(CharacterComponent* character, FishingSpotComponent* spot,
                                        CharacterFishingSpot* place, float period);
    Routine ReturnFreeSpotIE(CharacterComponent* character, float period);

    // Merging.
    void OnCharacterPutFreeOtherCharacter(CharacterComponent* ch1, CharacterComponent* ch2);
    void OnCharacterPutFishingOtherCharacter(CharacterComponent* ch1, CharacterComponent* ch2,
                                             int targetSpotIndex);
    void OnCharacterPutFullFishingSpot(CharacterComponent* ch1, CharacterComponent* ch2,
                                       int targetSpotIndex);
    void OnMergeCharacterButtonPushed();
    void MergeCharacter(CharacterComponent* ch1, CharacterComponent* ch2);
    void MergeFishingCharacter(CharacterComponent* ch1, CharacterComponent* ch2, int spotIndex);
    Routine MergeFishingCharacterIE(CharacterComponent* ch1, CharacterComponent* ch2, int spotIndex,
                                    float period);
    Routine AutoMergeIE(CharacterComponent* ch1, CharacterComponent* ch2, float period);
    Routine MoveOntoIE(CharacterComponent* ch1, CharacterComponent* ch2, float period);
    void SpawnMergeEffect(glm::vec3 position);

    // Boost and speed.
    void OnStartBoost();
    void SetupHealEffect(CharacterGroup& group);
    void CountHealEffectTime(float deltaTime);
    void DarkenBoostEffect(CharacterGroup& group);
    void UpdateCharacterSpeed(CharacterGroup& group);

private:
    // The frame time the routines advance by; set before they are advanced.
    float frameTime = 0.0f;
    // Routines started while the list is walked wait here until the walk is over, so that
    // the list never grows under a routine that is running.
    bool isWalkingAnimations = false;
    std::vector<Routine> startedAnimations;

    void StartAnimation(Routine routine);
    // Reserves the place at once, so no later release can take it, then walks him there.
    void StartPlaceCharacter(CharacterComponent* character, FishingSpotComponent* spot,
                             int placeIndex, float period);
    // A refused release: back to the spot he came from, or to where he was picked up.
    void SendBack(CharacterComponent* character);
    // Ends a drag: the held fisherman walks to the middle of the merge area, still Hold
    // until he is there, and the finger moves nothing any more.
    void SendHeldHome();
    void SetCharacterLayer(CharacterComponent* character, int layer);
    void HideRod(CharacterComponent* character);
    void HideBoostEffect(CharacterComponent* character);
    // The easing curve at t, clamped to [0, 1]; linear without the tuning asset.
    float EaseOut(float t) const;
    Transform* MergeAreaTransform() const;
    // A fresh fisherman of the next level, or null when the level has none.
    CharacterComponent* SpawnNextLevel(const CharacterComponent* character);
};
