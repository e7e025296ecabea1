// GameRuleSystem: the game's rules about touches, money and stages. This file holds the
// whole class; its methods are spread by concern:
//   GameRuleSystem.cpp       subscriptions, load step and the per-frame order
//   GameRuleSystemTouch.cpp  touches of the world: the tap boost, the ray casts that turn a
//                            screen position into an entity, the tap ripple
//   GameRuleSystemMoney.cpp  money: catch payouts, purchases, the counter, the income rate,
//                            the floating money texts
//   GameRuleSystemStage.cpp  stage targets: counting catches, clearing stages, the area
//                            buttons
//   GameRuleSystemTravel.cpp the new-fish panel, travel between stages and the area rise
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"
#include "game/model/FishType.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/LayerMask.h"
#include "platform/time/Routine.h"

class GetFishEffectComponent;
class ResourcesData;
class Stage;
class TapEffectGroup;

namespace Corvel {
class Entity;
}

class GameRuleSystem : public Corvel::AGameSystem, public Corvel::IUpdateSystem {
public:
    // The tap ripple floats this far in front of the camera.
    static constexpr float TapEffectDepth = 5.0f;
    static constexpr const char* dollar = "$ +";      // floating money text
    static constexpr float moneyUpdatePeriod = 0.5f;  // seconds of the counter's count-up
    static constexpr const char* DOLLAR_TEXT = "$ ";
    static constexpr const char* MONEY_PERSEC_TEXT = " / s";
    // An interval's earnings enter the income rate at most this large.
    static constexpr int MaxMoneyInInterval = 999999999;

    // The counter's count-up from the money before a change to the money after it. A new
    // change replaces a running one and starts from its own previous money.
    struct MoneyCountup {
        bool running = false;
        float elapsed = 0.0f;
        int prevMoney = 0;
        int targetMoney = 0;
    };
    MoneyCountup moneyTextAnimation;
    // Seconds since the last income-rate tick, and the catches' money since then.
    float perSecCount = 0.0f;
    int getMoneyAmountInInterval = 0;

    // Money earned in each of the last ten one-second intervals, oldest first.
    std::vector<float> getMoneyAmountOnSecond;
    // Reused for every tap ripple's renderer.
    MaterialPropertyBlock materialPropertyBlock;
    // Shader property id of "_AnimateTime".
    static int AnimationTimeParam();

    // The area rise of a stage that levelled up, or empty.
    Routine activeNewAreaAnimation;
    // From a travel press until the camera arrives.
    bool isAreaMoving = false;
    // Seconds the area rise takes.
    static constexpr float AreaRisePeriod = 1.0f;

    void SetupEvents() override;
    void OnLoaded() override;
    void OnUpdate(float deltaTime) override;

    // Touch half.
    void OnOneTouchBegin(glm::vec3 touchPos);
    void OnOneTouchMoved(glm::vec3 touchPos);
    void OnOneTouchEnded(glm::vec3 touchPos);
    void StartBoost(glm::vec3 touchPos);
    void SpawnTapEffect(glm::vec3 position);

    // Money half.
    void OnCaughtFish(GetFishEffectComponent* getFishEffectComponent, Stage* stage);
    void OnUnlockObjectByMoney(int money);
    void OnAddChatacterButtonPushed();
    void OnIncomeUpButtonPushed();
    void OnRodEnhanceButtonPushed();
    // Takes the money, never below 0.
    void ConsumeMoney(int usedMoney);
    void CountupMoneyText(int targetMoney, int prevMoney);
    void SpawnMoneyEffect(glm::vec3 position, int money);
    // What a catch pays: incomeUpInterval per income level plus the fish's money, held to
    // 0 … the int maximum.
    static int CatchPayout(float incomeUpInterval, int incomeLevel, int moneyAmount);
    // a + b held to the int range.
    static int AddSaturated(int a, int b);

    // Stage half.
    void UpdateStageGetFishCount(Stage* stage, FishType fishType);
    void CheckIsStageClear(Stage* stage);
    void UpdateAreaMoveButton(Stage* stage);
    void OnFinishedTutorial();
    // Every stage of the level clear: onGameCleared once, and the panel that leads on to
    // the next level unless this is the last.
    void CheckIsLevelClear();
    void OnClickNextLevelButton();
    bool isLevelCleared = false;

    // Travel half.
    void CheckIsNewFish(GetFishEffectComponent* getFishEffectComponent);
    void OnCloseNewFishUI();
    void OnClickAreaMoveButton(bool isLeft);
    // The stage's neighbour on that side, or null when it has none or when it is no stage
    // of the level being played (broken content): travel never leaves the level.
    Stage* Neighbour(const Stage& stage, bool isLeft) const;
    void OnFinishAreaMovement(Stage* stage);
    void OnStageLevelup(Stage* stage);
    Routine ActivateAreaIE(Stage* stage, float period);

    // Per frame.
    void UpdateMoneyText(float deltaTime);
    void UpdateActiveAreaAnimation();
    void UpdateMoneyPerSecText(float deltaTime);
    void UpdateBaseSpeed(float deltaTime);
    void IterateTapEffect(float deltaTime);

    // The income rate the HUD shows: the last ten seconds' earnings over ten.
    float MoneyPerSecond() const;

private:
    // The tuning asset, found once at load; its easing curve drives the ripples.
    ResourcesData* resources = nullptr;
    // This frame's time, for the routines.
    float frameTime = 0.0f;
    // New kinds caught while the panel already showed one (several catches can land in
    // one frame): each is shown in turn as the panel closes. A kind waits here at most
    // once, so the list never grows past the number of kinds reserved at load.
    std::vector<FishType> waitingNewFishes;

    void ShowNewFish(FishType fishType);
    void AddAreaButtonListeners();
    void AddNextLevelButtonListener();

    // Writes a new money value, has it saved and starts the count-up to it.
    void SetMoney(int money);
    void ShowMoney(int money);

    // The owner of the EntityComponent on the collider the camera ray through the screen
    // position meets first, within maxCastDistance, on the given layers; null when the ray
    // meets nothing or a collider without an entity. `hit` is empty on a miss.
    Corvel::Entity* CastForEntity(glm::vec3 touchPos, LayerMask mask, RaycastHit& hit) const;
    void AnimateTapEffect(TapEffectGroup& group, float deltaTime);
};
