// TutorialSystem: leads a new player through the tutorial level: buy a fisherman, place
// him and wait for his first catch, buy two more, merge two, unlock the locked spot. Each
// step shows its pointer, holds some upgrade buttons off through onForceInteractiveButton,
// waits for the one event that completes it (subscribed while it waits, unsubscribed when
// it fires) and has the reached step saved, so a restart resumes there. The merge step
// levels the shown stage up, which raises its next area and flies the camera to it.
//
// The step lives in GameStat.currentTutorial; every change is announced with
// onChangedTutorial, whose handler copies it into the save record and saves.
//
// The arrow stands `arrowOffset` screen pixels above the button it points at, whatever
// the step and the screen. Every pointer is placed again each frame it shows: it follows
// what it points at (the fisherman, the button, the lock under a moving camera) and never
// depends on whether the overlay had been laid out when its step began.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"
#include "game/model/TutorialState.h"
#include "game/model/UpgradeType.h"

class CharacterComponent;
class GetFishEffectComponent;
class RectTransform;
class Stage;
class Transform;

class TutorialSystem : public Corvel::AGameSystem, public Corvel::IUpdateSystem {
public:
    // Purchases the two-purchases step asks for.
    static constexpr int addButtonPushNumbers = 2;
    // The arrow's offset on a 1920-pixel-high screen; scaled to the screen at load.
    static constexpr float ReferenceScreenHeight = 1920.0f;

    // Screen offset of the finger from the first fisherman's screen point.
    glm::vec2 fingerOffset{-20.0f, 150.0f};
    // Screen offset of the arrow from the pivot of the button it points at.
    glm::vec3 arrowOffset{0.0f, 300.0f, 0.0f};
    // Fishermen bought in the two-purchases step in this run (not saved).
    int addButtonPushCount = 0;

    void OnLoaded() override;
    void OnUpdate(float deltaTime) override;

    // Steps and their handlers, in the order they are taken.
    void SetupAddCharacterTutorial();
    void OnAddCharacterButtonPushed();
    void OnGroundedSpawnCharacter(CharacterComponent* characterComponent);
    void SetupPutCharacterTutorial();
    void OnCharacterPlacedFishingSpot();
    void OnCaughtFish(GetFishEffectComponent* getFishEffectComponent, Stage* stage);
    void SetupTwoAddButtonTutorial();
    void OnCharacterAddButtonPushes();
    void SetupMergeTutorial();
    void OnAutoMergeButtonPushed();
    void SetupUnlockTutorial();
    void UpdateUnlockUIPosition();
    void OnUnlockObject();

    // True while the tutorial runs on this level (a tutorial level not yet finished).
    bool IsRunning() const { return running; }

private:
    void SetTutorial(TutorialState state);
    void ForceButtons(const std::vector<UpgradeType>& types, bool forceInteractive);
    // Points the arrow at the first button of the type and shows it; without such a
    // button the arrow stays where it was, shown.
    void PointArrowAt(UpgradeType type);
    void PlaceArrow();
    // The finger on the first fisherman's screen point plus fingerOffset.
    void PlaceFinger();
    void FinishTutorial();
    // The main camera's screen point of a world position, on the overlay's plane.
    glm::vec3 ScreenPoint(glm::vec3 world) const;
    // The level's pointed-at lock is already open.
    bool IsInitLockOpen() const;

    RectTransform* Finger() const;
    RectTransform* Arrow() const;
    RectTransform* UnlockFinger() const;
    // Puts the pointer's pivot on a screen point.
    static void MovePointer(RectTransform* pointer, glm::vec3 screenPoint);
    static void Show(RectTransform* pointer, bool shown);

    bool running = false;
    Transform* arrowTarget = nullptr;
    Transform* fingerTarget = nullptr;  // the fisherman to place, while he waits for it
};
