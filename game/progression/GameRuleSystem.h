// GameRuleSystem: the game's rules about touches, money and stages. The system holds the
// subscriptions, the load step and the per-frame order; each concern is a part of its own,
// held here by value:
//   TapBoost       touches of the world, the tap boost and the tap ripple
//   MoneyKeeper    catch payouts, purchases, the counter, the income rate, the money texts
//   StageProgress  stage targets, clearing stages and the level
//   NewFishPanel   the first catch of a kind and the time it stops
//   AreaTravel     the area buttons, travel between stages, the area rise, the next level
// The parts are no systems: they get the host's shared references in SetupEvents (the host
// sets them just before, and no handler can run earlier) and raise events only through them.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "framework/AGameSystem.h"
#include "framework/IUpdateSystem.h"
#include "game/progression/AreaTravel.h"
#include "game/progression/MoneyKeeper.h"
#include "game/progression/NewFishPanel.h"
#include "game/progression/StageProgress.h"
#include "game/progression/TapBoost.h"

class GetFishEffectComponent;
class ResourcesData;
class Stage;

class GameRuleSystem : public Corvel::AGameSystem, public Corvel::IUpdateSystem {
public:
    static constexpr const char* dollar = MoneyKeeper::dollar;
    static constexpr float moneyUpdatePeriod = MoneyKeeper::moneyUpdatePeriod;
    static constexpr const char* DOLLAR_TEXT = MoneyKeeper::DOLLAR_TEXT;
    static constexpr const char* MONEY_PERSEC_TEXT = MoneyKeeper::MONEY_PERSEC_TEXT;

    TapBoost tapBoost;
    MoneyKeeper moneyKeeper;
    StageProgress stageProgress;
    NewFishPanel newFishPanel;
    AreaTravel areaTravel;

    // The rules' fields by their known names, each the state of the part that owns it.
    MoneyKeeper::MoneyCountup& moneyTextAnimation = moneyKeeper.moneyTextAnimation;
    std::vector<float>& getMoneyAmountOnSecond = moneyKeeper.getMoneyAmountOnSecond;
    MaterialPropertyBlock& materialPropertyBlock = tapBoost.materialPropertyBlock;
    float& perSecCount = moneyKeeper.perSecCount;
    int& getMoneyAmountInInterval = moneyKeeper.getMoneyAmountInInterval;
    Routine& activeNewAreaAnimation = areaTravel.activeNewAreaAnimation;
    bool& isAreaMoving = areaTravel.isAreaMoving;
    static int AnimationTimeParam() { return TapBoost::AnimationTimeParam(); }

    void SetupEvents() override;
    void OnLoaded() override;
    void OnUpdate(float deltaTime) override;

    void OnOneTouchBegin(glm::vec3 touchPos);
    void OnOneTouchMoved(glm::vec3 touchPos);
    void OnOneTouchEnded(glm::vec3 touchPos);
    // Pays the catch, then counts it for its stage and the kinds seen, then shows the payout.
    void OnCaughtFish(GetFishEffectComponent* getFishEffectComponent, Stage* stage);
    void OnUnlockObjectByMoney(int money);
    void OnAddChatacterButtonPushed();
    void OnIncomeUpButtonPushed();
    void OnRodEnhanceButtonPushed();
    void OnFinishAreaMovement(Stage* stage);
    void OnStageLevelup(Stage* stage);
    void OnFinishedTutorial();
    void OnCloseNewFishUI();
    void OnClickAreaMoveButton(bool isLeft);
    void OnClickNextLevelButton();
    Routine ActivateAreaIE(Stage* stage, float period);

    // The income rate the HUD shows.
    float MoneyPerSecond() const { return moneyKeeper.MoneyPerSecond(); }

private:
    void AddAreaButtonListeners();
    void AddNextLevelButtonListener();
};
