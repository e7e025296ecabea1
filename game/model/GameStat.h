// GameStat: the one record of shared game state, authored inline on the start-up
// behaviour and handed to every system: references to the camera, the level, the merge
// area, the HUD and the effect templates; the money and the speed; the designer's tuning;
// and the small queries over fishing spots and the merge area that several systems share.
// Systems read and write the fields directly (main thread only).
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/model/FishDataPerFishType.h"
#include "game/model/FishType.h"
#include "game/model/TutorialState.h"
#include "game/model/UpgradeType.h"
#include "platform/math/Random.h"
#include "platform/scene/LayerMask.h"

class Camera;
class CharacterComponent;
class Collider;
class EffectSpawnUI;
class FishData;
class FishingSpotComponent;
class GameClearUI;
class GamePlayUI;
class Level;
class NewFishUI;
class SceneObject;
class Stage;
class TargetContent;
class Transform;
class TutorialUI;
class UpgradeButton;
class UpgradeData;
class UpgradeUI;

namespace Corvel {
class Entity;
class EntityComponent;
}  // namespace Corvel

class GameStat {
public:
    // Flattens a position onto the ground plane by component-wise multiplication.
    static constexpr glm::vec3 xz{1.0f, 0.0f, 1.0f};

    Camera* mainCamera = nullptr;
    Transform* mainCameraTransform = nullptr;
    std::vector<Level*> levels;  // level templates
    Level* currentLevel = nullptr;
    // The index in `levels` of the level being played; set at set-up, not a field.
    int currentLevelIndex = 0;
    int currentMoney = 0;
    Stage* currentStage = nullptr;
    bool isOperatable = true;
    TutorialState currentTutorial = TutorialState::AddHuman;

    // Upgrade
    float incomeUpInterval = 0.1f;
    UpgradeData* addHumanData = nullptr;
    UpgradeData* incomeUpData = nullptr;
    UpgradeData* rodEnhanceData = nullptr;
    // Purchases so far (the save record's counts, laid here at load and raised by the
    // upgrades). incomeLevel adds to every catch; rodLevel speeds the rods up.
    int humanLevel = 0;
    int incomeLevel = 0;
    int rodLevel = 0;

    // MergeSpot
    Corvel::EntityComponent* mergeAreaComponent = nullptr;
    Collider* mergeAreaCollider = nullptr;
    Corvel::Entity* mergeAreaEntity = nullptr;  // runtime, built from mergeAreaComponent

    // Character
    float maxCastDistance = 0.0f;
    float maxBaseSpeed = 2.5f;
    float speedUpInterval = 0.05f;
    float speedDownInterval = 0.5f;
    float defaultBaseSpeed = 1.0f;
    float currentBaseSpeed = 1.0f;
    LayerMask touchableLayerMask;
    LayerMask putableLayerMask;
    float rodDistance = 2.0f;
    float fishingCollectPower = 20.0f;
    std::vector<CharacterComponent*> characterComponents;

    // Fish
    Corvel::EntityComponent* exampleFishPrefab = nullptr;
    std::vector<FishDataPerFishType> fishDatas;
    // Kinds caught at least once, indexed by kind (the save record's table, laid here at
    // load); the new-fish panel marks a kind when it shows it.
    std::vector<bool> getFishStatus;

    // Effect
    Corvel::EntityComponent* moneyEffectPrefab = nullptr;
    Corvel::EntityComponent* mergeEffectPrefab = nullptr;
    Corvel::EntityComponent* tapEffectPrefab = nullptr;
    float tapEffectSpeedPower = 1.0f;

    // UI
    std::vector<std::string> numberUnits;  // thousands first
    GamePlayUI* gamePlayUI = nullptr;
    UpgradeUI* upgradeUI = nullptr;
    EffectSpawnUI* effectSpawnUI = nullptr;
    NewFishUI* newFishUI = nullptr;
    TargetContent* targetContentPrefab = nullptr;
    SceneObject* targetUIRootPrefab = nullptr;
    TutorialUI* tutorialUI = nullptr;
    GameClearUI* gameClearUI = nullptr;

    // The merge area entity is runtime bookkeeping of the framework, not a field.
    template <class V>
    void Fields(V& v) {
        v("mainCamera", mainCamera);
        v("mainCameraTransform", mainCameraTransform);
        v("levels", levels);
        v("currentLevel", currentLevel);
        v("currentMoney", currentMoney);
        v("currentStage", currentStage);
        v("isOperatable", isOperatable);
        v("currentTutorial", currentTutorial);
        v("incomeUpInterval", incomeUpInterval);
        v("addHumanData", addHumanData);
        v("incomeUpData", incomeUpData);
        v("rodEnhanceData", rodEnhanceData);
        v("mergeAreaComponent", mergeAreaComponent);
        v("mergeAreaCollider", mergeAreaCollider);
        v("maxCastDistance", maxCastDistance);
        v("maxBaseSpeed", maxBaseSpeed);
        v("speedUpInterval", speedUpInterval);
        v("speedDownInterval", speedDownInterval);
        v("defaultBaseSpeed", defaultBaseSpeed);
        v("currentBaseSpeed", currentBaseSpeed);
        v("touchableLayerMask", touchableLayerMask);
        v("putableLayerMask", putableLayerMask);
        v("rodDistance", rodDistance);
        v("fishingCollectPower", fishingCollectPower);
        v("characterComponents", characterComponents);
        v("exampleFishPrefab", exampleFishPrefab);
        v("fishDatas", fishDatas);
        v("moneyEffectPrefab", moneyEffectPrefab);
        v("mergeEffectPrefab", mergeEffectPrefab);
        v("tapEffectPrefab", tapEffectPrefab);
        v("tapEffectSpeedPower", tapEffectSpeedPower);
        v("numberUnits", numberUnits);
        v("gamePlayUI", gamePlayUI);
        v("upgradeUI", upgradeUI);
        v("effectSpawnUI", effectSpawnUI);
        v("newFishUI", newFishUI);
        v("targetContentPrefab", targetContentPrefab);
        v("targetUIRootPrefab", targetUIRootPrefab);
        v("tutorialUI", tutorialUI);
        v("gameClearUI", gameClearUI);
    }

    // --- Merge area ---

    // The merge area entity's position dropped to the ground: (x, 0, z). Zero without one.
    glm::vec3 GetMiddlePositionOnMergeSpot() const;
    // A random point of the merge area collider's extent around the middle position
    // (x drawn first, then z). Without a collider it is the middle position.
    glm::vec3 GetRandomPositionOnMergeSpot() const;

    // --- Fishing spot places ---

    // The first occupant, in place order, of character's level and not in Effect; he may
    // be character himself. Null when there is none or either argument is null.
    CharacterComponent* GetSameTypeFishingCharacter(const CharacterComponent* character,
                                                    const FishingSpotComponent* fishingSpot) const;
    // The first place that is free or held by character; -1 when none. With no character,
    // the first free place.
    int GetFishingSpotFreeIndex(const FishingSpotComponent* fishingSpot,
                                const CharacterComponent* character) const;
    // The place character holds; -1 when he holds none (and for no character).
    int GetFishingSpotExistIndex(const CharacterComponent* character,
                                 const FishingSpotComponent* fishingSpot) const;
    // The number of occupied places.
    int GetFishingHumanNumbers(const FishingSpotComponent* fishingSpot) const;
    // The spot's stage is not open yet: it takes no fisherman. A spot of no stage is open.
    static bool IsFishingSpotClosed(const FishingSpotComponent* fishingSpot);

    // --- Fish ---

    // The FishData authored for the kind (first match of fishDatas); null when none.
    FishData* GetFishDataPerFishType(FishType fishType) const;
    // A kind drawn uniformly from the stage's list, targets met or not. A stage with no
    // kinds (broken content) has none to give: NoFishType, which has no FishData.
    FishType GetRandomFishTypeWithStage(const Stage* stage) const;
    static constexpr FishType NoFishType = static_cast<FishType>(-1);
    // A point of the stage's water rectangle at the height of its centre (x drawn first).
    glm::vec3 GetRandomShadowPosition(const Stage* stage) const;

    // --- HUD ---

    // Money in unit notation: 999 → "999", 1500 → "1.5" + numberUnits[0]; the last unit is
    // never used and negative numbers never get one.
    std::string ConvertNumberTextUnit(int number);
    // As above; without a unit the number is written with one decimal ("0.0").
    std::string ConvertNumberTextUnit(float number);
    // The first upgrade button of the type, or null.
    UpgradeButton* GetUpgradeButton(UpgradeType upgradeType) const;

    // --- Enumerations ---

    template <class T>
    static int GetTypeNum() {
        return EnumValueCount(T{});
    }
    // The value whose integer is n (n from 0 to GetTypeNum<T>() − 1).
    template <class T>
    static T NoToType(int n) {
        return static_cast<T>(n);
    }
    template <class T>
    static T GetRandom() {
        return NoToType<T>(Random::Range(0, GetTypeNum<T>()));
    }

private:
    // How many times 1000 divides into the value leaving at least 1, capped at U − 1.
    int UnitIndex(float& value) const;

    std::string sb;  // scratch of the number text; results are copied out
};
