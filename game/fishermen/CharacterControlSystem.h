// CharacterControlSystem: moves the fishermen. The player picks one up, drags him and lets
// him go over the island, a fishing spot or another fisherman; bought fishermen fall from
// the sky; walks, returns and merge approaches are routines advanced once per frame; a tap
// lights the glow on the fishermen at work. Every change of whether a fisherman could merge
// (held, walking, merging, back) is announced, so the merge button never looks pressable
// when a press would do nothing.
//
// The system keeps the handlers, the hold state and the boost glow; each concern's work is
// done by a part of its own, held here and never subscribed to anything:
//   CharacterRoutines   the running routines, their frame time and easing
//   CharacterDrag       pick-up, following the finger, release
//   CharacterPlacement  purchases falling onto the island, walks to a place, returns
//   CharacterMerge      merges by drop and by the merge button
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"
#include "game/fishermen/CharacterDrag.h"
#include "game/fishermen/CharacterMerge.h"
#include "game/fishermen/CharacterPlacement.h"
#include "game/fishermen/CharacterRoutines.h"
#include "platform/physics/RaycastHit.h"
#include "platform/time/Routine.h"

class CharacterComponent;
class CharacterGroup;
class FishingSpotComponent;
class NetFishingComponent;
class ResourcesData;
struct CharacterFishingSpot;

namespace Corvel {
class Entity;
}

class CharacterControlSystem : public Corvel::AGameSystem, public Corvel::IUpdateSystem {
public:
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
    CharacterRoutines routines{characterAnimations};
    CharacterPlacement placement{routines};
    CharacterMerge merge{routines};
    CharacterDrag drag{routines, placement};

    // Ends a drag the game cuts short: the held fisherman walks home to the island, and
    // the finger moves nothing any more.
    void SendHeldHome();
};
