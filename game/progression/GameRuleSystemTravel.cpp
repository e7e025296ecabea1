// GameRuleSystem, travel half: the first catch of a kind opens the new-fish panel and
// stops the game's time until the panel is closed; the area buttons take the camera to
// the open neighbour (the camera's system flies it and reports the arrival); a stage that
// levels up raises the scenery of its new level into place.
#include <algorithm>

#include "framework/GameEvent.h"
#include "game/hud/AreaMoveButton.h"
#include "game/hud/GamePlayUI.h"
#include "game/hud/NewFishUI.h"
#include "game/model/GameStat.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/Level.h"
#include "game/model/ResourcesData.h"
#include "game/model/Stage.h"
#include "game/progression/GameRuleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/UIButton.h"

namespace {

// A panel nobody could close would stop the game for good: without its button it is
// never shown.
bool CanShow(const NewFishUI* panel) {
    // Both checks matter to callers: ShowNewFish uses the panel without testing it, and closing
    // through the button is what restarts time.
    return panel && panel->continueButton;
}

void HideAreaButton(AreaMoveButton* button) {
    if (button) button->sceneObject()->SetActive(false);
}

}  // namespace

// Each fish kind gets through here once, as its entry in getFishStatus is set on the first catch.
// The panel opens at once or, if it is already open, the kind waits in waitingNewFishes for
// OnCloseNewFishUI.
void GameRuleSystem::CheckIsNewFish(GetFishEffectComponent* getFishEffectComponent) {
    if (!getFishEffectComponent) return;
    const FishType fishType = getFishEffectComponent->fishType;
    const int kind = static_cast<int>(fishType);
    auto& seen = gameStat->getFishStatus;
    // The kind is an index into the status list, so it is range-checked first: with 5 entries, 0
    // to 4 pass and 5 is ignored.
    if (kind < 0 || kind >= static_cast<int>(seen.size()) || seen[kind]) return;
    seen[kind] = true;
    NewFishUI* panel = gameStat->newFishUI;
    const bool show = CanShow(panel);
    if (show && panel->sceneObject()->ActiveSelf())
        waitingNewFishes.push_back(fishType);
    else if (show)
        ShowNewFish(fishType);
    // Raised even when no panel can be shown, so listeners hear of every first catch.
    gameEvent->onGetNewFish.Raise(fishType);
    if (show) Time::timeScale = 0.0f;
}

// Needs a panel that passed CanShow. The content is set before the object turns active, so the
// former fish does not show.
void GameRuleSystem::ShowNewFish(FishType fishType) {
    NewFishUI* panel = gameStat->newFishUI;
    panel->Setup(gameStat->GetFishDataPerFishType(fishType));
    panel->sceneObject()->SetActive(true);
}

// Kinds are shown in the order they were caught, and time stays stopped between them. With B and C
// waiting behind A, the first close shows B, the second C, and the third restarts time.
void GameRuleSystem::OnCloseNewFishUI() {
    if (!waitingNewFishes.empty()) {
        // Copied out before the erase, which would leave a reference to the front element
        // dangling.
        const FishType next = waitingNewFishes.front();
        waitingNewFishes.erase(waitingNewFishes.begin());
        ShowNewFish(next);
        return;
    }
    Time::timeScale = 1.0f;
    if (gameStat->newFishUI) gameStat->newFishUI->sceneObject()->SetActive(false);
}

void GameRuleSystem::OnClickAreaMoveButton(bool isLeft) {
    // One flight at a time: isAreaMoving stays set until OnFinishAreaMovement clears it.
    if (isAreaMoving || !gameStat->isOperatable) return;
    Stage* current = gameStat->currentStage;
    if (!current) return;
    Stage* target = Neighbour(*current, isLeft);
    if (!target || !target->isActive) return;
    if (GamePlayUI* ui = gameStat->gamePlayUI) {
        HideAreaButton(ui->leftAreaMoveButton);
        HideAreaButton(ui->rightAreaMoveButton);
    }
    // Set before the event: if a handler reported the arrival at once, setting it afterwards would
    // leave the flag stuck and block both buttons.
    isAreaMoving = true;
    gameEvent->onStartAreaMovement.Raise(target);
}

// A linked stage counts only if the current level lists it; with no level the link is taken as it
// is.
Stage* GameRuleSystem::Neighbour(const Stage& stage, bool isLeft) const {
    Stage* neighbour = isLeft ? stage.leftStage : stage.rightStage;
    const Level* level = gameStat->currentLevel;
    if (!neighbour || !level) return neighbour;
    const auto& stages = level->stages;
    return std::find(stages.begin(), stages.end(), neighbour) != stages.end() ? neighbour : nullptr;
}

// The flag is cleared even for a null stage, so the area buttons can work again; the current stage
// then stays as it was.
void GameRuleSystem::OnFinishAreaMovement(Stage* stage) {
    isAreaMoving = false;
    if (stage) {
        gameStat->currentStage = stage;
        if (gameStat->gamePlayUI) gameStat->gamePlayUI->ExchangeContent(stage);
        if (!stage->isVisited) {
            // Marked before the event, so onVisitedStage is raised once per stage even if a
            // handler leads back here.
            stage->isVisited = true;
            gameEvent->onVisitedStage.Raise(stage);
        }
    }
    UpdateAreaMoveButton(gameStat->currentStage);
}

void GameRuleSystem::OnStageLevelup(Stage* stage) {
    activeNewAreaAnimation = ActivateAreaIE(stage, AreaRisePeriod);
}

void GameRuleSystem::UpdateActiveAreaAnimation() {
    if (activeNewAreaAnimation.IsValid() && !activeNewAreaAnimation.Advance())
        activeNewAreaAnimation.Reset();
}

// The new level's scenery waits below the water (lowered at load); it rises to height 0.
Routine GameRuleSystem::ActivateAreaIE(Stage* stage, float period) {
    // A stage without scenery for its current level ends the routine without moving anything.
    AreaLevelInfo* info = stage ? stage->CurrentAreaLevelInfo() : nullptr;
    Transform* root = info ? info->areaRootTransform : nullptr;
    if (!root) co_return;
    const glm::vec3 start = root->Position();
    const glm::vec3 end{start.x, 0.0f, start.z};
    float elapsed = 0.0f;
    while (elapsed < period) {
        const float share = elapsed / period;
        // The curve takes a share of the period, not seconds. Without the asset the rise is
        // linear: from height -4 over 2 seconds, 0.5 seconds gives a share of 0.25 and a height of
        // -3.
        const float t =
            std::clamp(resources ? resources->easeOut.Evaluate(share) : share, 0.0f, 1.0f);
        root->SetPosition(start + (end - start) * t);
        elapsed += frameTime;
        co_await NextFrame{};
    }
    // The loop stops before it draws a share of 1, so the exact end height is set here.
    root->SetPosition(end);
}

// Listeners are added and never removed here, so a second call on the same buttons would make one
// click on continue close two panels.
void GameRuleSystem::AddAreaButtonListeners() {
    if (GamePlayUI* ui = gameStat->gamePlayUI) {
        if (ui->leftAreaMoveButton && ui->leftAreaMoveButton->button)
            ui->leftAreaMoveButton->button->onClick.AddListener(
                [this] { OnClickAreaMoveButton(true); });
        if (ui->rightAreaMoveButton && ui->rightAreaMoveButton->button)
            ui->rightAreaMoveButton->button->onClick.AddListener(
                [this] { OnClickAreaMoveButton(false); });
    }
    // The same test as in CheckIsNewFish, so a panel that can be shown has its close listener.
    if (CanShow(gameStat->newFishUI))
        gameStat->newFishUI->continueButton->onClick.AddListener([this] { OnCloseNewFishUI(); });
}
