// AreaTravel: the area buttons, the flight they start, the arrival, the area rise and the
// move on to the next level.
#include "game/progression/AreaTravel.h"

#include <algorithm>

#include "framework/GameEvent.h"
#include "game/hud/AreaMoveButton.h"
#include "game/hud/GameClearUI.h"
#include "game/hud/GamePlayUI.h"
#include "game/model/GameStat.h"
#include "game/model/Level.h"
#include "game/model/ResourcesData.h"
#include "game/model/Stage.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

// Travel is a round trip through events: a press hides both area buttons, sets isAreaMoving and
// raises onStartAreaMovement, and the arrival handler clears the flag, changes the current stage
// and refreshes the buttons. The area rise runs apart from it: a level-up stores a routine, which
// the per-frame call advances until it ends. Bind has to come before the other calls, because
// gameStat and gameEvent are used without a null test.
void ShowAreaButton(AreaMoveButton* button, const Stage* neighbour) {
    if (!button) return;
    const bool open = neighbour && neighbour->isActive;
    button->sceneObject()->SetActive(open);
    // Testing open first keeps a null neighbour from being dereferenced.
    if (button->exclamationIcon) button->exclamationIcon->SetActive(open && !neighbour->isVisited);
}

void HideAreaButton(AreaMoveButton* button) {
    if (button) button->sceneObject()->SetActive(false);
}

}  // namespace

void AreaTravel::Bind(GameStat* stat, Corvel::GameEvent* events) {
    gameStat = stat;
    gameEvent = events;
}

void AreaTravel::OnLoaded(const ResourcesData* tuning) {
    resources = tuning;
}

void AreaTravel::UpdateAreaMoveButton(Stage* stage) {
    // A catch passes the stage of its fish, which need not be the one on screen; the buttons must
    // show the neighbours of the current stage only.
    if (!stage || stage != gameStat->currentStage) return;
    if (gameStat->currentTutorial != TutorialState::Finish) return;
    GamePlayUI* ui = gameStat->gamePlayUI;
    if (!ui) return;
    ShowAreaButton(ui->leftAreaMoveButton, Neighbour(*stage, true));
    ShowAreaButton(ui->rightAreaMoveButton, Neighbour(*stage, false));
}

void AreaTravel::OnClickAreaMoveButton(bool isLeft) {
    if (isAreaMoving || !gameStat->isOperatable) return;
    Stage* current = gameStat->currentStage;
    if (!current) return;
    Stage* target = Neighbour(*current, isLeft);
    if (!target || !target->isActive) return;
    if (GamePlayUI* ui = gameStat->gamePlayUI) {
        HideAreaButton(ui->leftAreaMoveButton);
        HideAreaButton(ui->rightAreaMoveButton);
    }
    // Set before the event goes out: if a handler reported the arrival inside Raise, setting it
    // afterwards would leave the flag on and block later presses.
    isAreaMoving = true;
    gameEvent->onStartAreaMovement.Raise(target);
}

Stage* AreaTravel::Neighbour(const Stage& stage, bool isLeft) const {
    Stage* neighbour = isLeft ? stage.leftStage : stage.rightStage;
    const Level* level = gameStat->currentLevel;
    // Without a level there is no list to check against, so the neighbour is returned as it is.
    if (!neighbour || !level) return neighbour;
    const auto& stages = level->stages;
    return std::find(stages.begin(), stages.end(), neighbour) != stages.end() ? neighbour : nullptr;
}

void AreaTravel::OnFinishAreaMovement(Stage* stage) {
    isAreaMoving = false;
    // A null stage keeps the current one, but the flag is still cleared and the buttons are
    // refreshed below, so travel does not stay locked.
    if (stage) {
        gameStat->currentStage = stage;
        if (gameStat->gamePlayUI) gameStat->gamePlayUI->ExchangeContent(stage);
        if (!stage->isVisited) {
            stage->isVisited = true;
            gameEvent->onVisitedStage.Raise(stage);
        }
    }
    UpdateAreaMoveButton(gameStat->currentStage);
}

void AreaTravel::OnStageLevelup(Stage* stage) {
    activeNewAreaAnimation = ActivateAreaIE(stage, AreaRisePeriod);
}

void AreaTravel::UpdateActiveAreaAnimation(float deltaTime) {
    // Stored before Advance, because the routine reads its time from this field.
    frameTime = deltaTime;
    if (activeNewAreaAnimation.IsValid() && !activeNewAreaAnimation.Advance())
        activeNewAreaAnimation.Reset();
}

// The new level's scenery waits below the water (lowered at load); it rises to height 0.
Routine AreaTravel::ActivateAreaIE(Stage* stage, float period) {
    AreaLevelInfo* info = stage ? stage->CurrentAreaLevelInfo() : nullptr;
    Transform* root = info ? info->areaRootTransform : nullptr;
    if (!root) co_return;
    const glm::vec3 start = root->Position();
    const glm::vec3 end{start.x, 0.0f, start.z};
    float elapsed = 0.0f;
    // With a period of 1 s and frames of 0.25 s the shares are 0, 0.25, 0.5 and 0.75, then the
    // loop ends. A period of 0 skips the loop, so nothing is divided by it.
    while (elapsed < period) {
        const float share = elapsed / period;
        const float t =
            std::clamp(resources ? resources->easeOut.Evaluate(share) : share, 0.0f, 1.0f);
        root->SetPosition(start + (end - start) * t);
        elapsed += frameTime;
        co_await NextFrame{};
    }
    // Puts the root exactly at height 0, whatever the curve gave for the last share.
    root->SetPosition(end);
}

void AreaTravel::MoveToNextLevel() {
    if (gameStat->gameClearUI) gameStat->gameClearUI->sceneObject()->SetActive(false);
    // This also makes OnClickAreaMoveButton return early, so no flight can start by a press while
    // the level changes.
    gameStat->isOperatable = false;
    gameEvent->onNextLevelButtonPushed.Raise();
}
