// GameEvent: the one event hub through which the systems, the entity manager and the boot
// behaviour notify each other. One multicast event per kind of happening, each with a
// fixed payload; raising calls the subscribers at once, in subscription order, on the
// caller's stack. The system host creates exactly one and hands it to everybody.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "framework/Event.h"
#include "framework/HapticsType.h"
#include "platform/physics/RaycastHit.h"

// Game types that travel in payloads; the game model defines them.
class BigRodFishingComponent;
class CharacterComponent;
struct CharacterFishingSpot;
class FishData;
class FishingSpotComponent;
class GetFishEffectComponent;
class NetFishingComponent;
class NetFishingSpotGroup;
class Stage;
enum class FishType : int;
enum class UpgradeType : int;

class AudioClip;
class Renderer;
class SceneObject;

namespace Corvel {

class Entity;

class GameEvent {
public:
    GameEvent() = default;
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;

    Event<Entity*, glm::vec3, const RaycastHit&> onOneTouchEntityBegin;
    Event<Entity*, glm::vec3, const RaycastHit&> onOneTouchEntityEnded;
    Event<CharacterComponent*, glm::vec3> onCharacterPutMergeArea;
    Event<CharacterComponent*, CharacterComponent*> onCharacterPutFreeOtherCharacter;
    Event<CharacterComponent*, CharacterComponent*, int> onCharacterPutFishingOtherCharacter;
    Event<CharacterComponent*, FishingSpotComponent*, int> onCharacterPutFreeFishingSpot;
    Event<CharacterComponent*, CharacterComponent*, int> onCharacterPutFullFishingSpot;
    Event<> onChangedCharactersCondition;
    Event<CharacterComponent*> onGroundedSpawnCharacter;
    Event<> onCharacterMerged;
    Event<> onCharacterPlacedFishingSpot;
    Event<> onStartBoost;
    Event<CharacterComponent*, FishingSpotComponent*, CharacterFishingSpot*> onStartFishing;
    Event<CharacterComponent*, FishingSpotComponent*, CharacterFishingSpot*> onFinishFishing;
    Event<CharacterComponent*, FishingSpotComponent*> onAccumulateRodPower;
    Event<FishingSpotComponent*, BigRodFishingComponent*> onAccumulateBigRodPower;
    Event<GetFishEffectComponent*, Stage*> onCaughtFish;
    Event<NetFishingComponent*, const std::vector<FishData*>&> onFinishedSettingNetFishingData;
    Event<FishingSpotComponent*, NetFishingComponent*> onFinishedNetPullMovement;
    Event<NetFishingComponent*> onFinishedNetFishRemoveEffect;
    Event<NetFishingSpotGroup*> onFinishedNetReturnMovement;
    Event<int> onUnlockObjectByMoney;
    Event<> onFluctuateMoney;
    Event<> onFinishedTutorial;
    Event<Stage*> onVisitedStage;
    Event<Stage*> onStartAreaMovement;
    Event<Stage*> onFinishedAreaMovement;
    Event<Stage*> onStageLevelup;
    Event<Stage*> onGetFishStage;
    Event<> onUnlockObject;
    Event<const std::vector<UpgradeType>&, bool> onForceInteractiveButton;
    Event<> onAddCharacterButtonPushed;
    Event<> onIncomeUpButtonPushed;
    Event<> onMergeCharacterButtonPushed;
    Event<> onGameCleared;
    Event<> onGameOvered;
    Event<Entity*> onSpawnedEntity;
    Event<Entity*> onRemovedEntity;
    Event<> onFinishedPreload;
    Event<SceneObject*> onRemoveSceneObject;
    Event<Renderer*> onUpdateInstancingDeltaTime;
    Event<const std::vector<Renderer*>&, int> onPlayInstancingAnimation;
    Event<float> onChangeSoundFXVolume;
    Event<float> onChangeBGMVolume;
    Event<float> onChangeAmbientSoundVolume;
    Event<bool> onEnableTounch;
    Event<glm::vec3> onOneTouchBegin;
    Event<glm::vec3> onOneTouchMove;
    Event<glm::vec3> onOneTouchStayed;
    Event<glm::vec3> onOneTouchEnded;
    Event<glm::vec3> onDoubleTouch;
    Event<glm::vec3> onLongTouchBegin;
    Event<glm::vec3> onOneTouchCanceled;
    Event<HapticsType> onVribrate;

    // Raised by the rod upgrade's press, like the other purchase events: the money half
    // takes the price.
    Event<> onRodEnhanceButtonPushed;
    // Raised after the money or a purchase count has changed: the boot behaviour writes
    // them into the save record and saves (game systems cannot reach the store).
    Event<> onChangedProgress;
    // Raised by the lock system when a lock is paid for, just before the payment: the boot
    // behaviour takes the spot into the save record as open, so the record that carries the
    // payment carries the open spot too.
    Event<> onStartUnlockObject;
    // Raised after the tutorial's step (GameStat.currentTutorial) has changed: the boot
    // behaviour writes it into the save record and saves.
    Event<> onChangedTutorial;
    // Raised when a kind of fish is caught for the first time: the boot behaviour marks it
    // in the save record and saves.
    Event<FishType> onGetNewFish;
    // Raised by the level-clear panel's button: the boot behaviour moves the save record on
    // to the next level and reloads the game scene.
    Event<> onNextLevelButtonPushed;
    // Raised by the game's own sound cues (a catch, a purchase, an unlock): the sound
    // service plays the clip once at the position, as it plays spawn sounds.
    Event<AudioClip*, glm::vec3> onPlaySound;
    // Raised by the touch system in a frame with a pinch (its PinchDelta: pixels, positive
    // when the fingers spread): the camera zooms.
    Event<float> onPinch;
};

}  // namespace Corvel
