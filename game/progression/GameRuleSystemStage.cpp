// GameRuleSystem, stage half (the catch's side): a catch counts toward its own stage's
// target of that kind, never past it; a stage whose targets are all met is clear and
// opens the level's next stage in list order; the area buttons show the open
// neighbours of the stage on screen once the tutorial is over. When the last stage clears,
// the level is cleared: the panel offers the next level, whose move the boot behaviour makes.
#include "framework/GameEvent.h"
#include "game/hud/AreaMoveButton.h"
#include "game/hud/GameClearUI.h"
#include "game/hud/GamePlayUI.h"
#include "game/model/GameStat.h"
#include "game/model/Level.h"
#include "game/model/Stage.h"
#include "game/progression/GameRuleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIButton.h"

namespace {

void ShowAreaButton(AreaMoveButton* button, const Stage* neighbour) {
    if (!button) return;
    const bool open = neighbour && neighbour->isActive;
    button->sceneObject()->SetActive(open);
    if (button->exclamationIcon) button->exclamationIcon->SetActive(open && !neighbour->isVisited);
}

}  // namespace

void GameRuleSystem::UpdateStageGetFishCount(Stage* stage, FishType fishType) {
    if (!stage || stage->isClear) return;
    for (StageFishData& fish : stage->stageFishDatas) {
        if (fish.fishType != fishType) continue;
        // Only the first entry of the kind counts.
        if (fish.currentNumbers >= fish.maxGetNumbers) return;
        ++fish.currentNumbers;
        gameEvent->onGetFishStage.Raise(stage);
        if (stage == gameStat->currentStage && gameStat->gamePlayUI)
            gameStat->gamePlayUI->UpdateTargetContent(stage, fish);
        CheckIsStageClear(stage);
        return;
    }
}

void GameRuleSystem::CheckIsStageClear(Stage* stage) {
    if (!stage) return;
    for (const StageFishData& fish : stage->stageFishDatas)
        if (fish.currentNumbers < fish.maxGetNumbers) {
            stage->isClear = false;
            return;
        }
    stage->isClear = true;
    Level* level = gameStat->currentLevel;
    if (!level) return;
    ++level->stageLevel;
    const int next = level->stageLevel;
    if (next >= 0 && next < static_cast<int>(level->stages.size()) && level->stages[next])
        level->stages[next]->isActive = true;
    CheckIsLevelClear();
}

void GameRuleSystem::CheckIsLevelClear() {
    Level* level = gameStat->currentLevel;
    if (isLevelCleared || !level || level->stages.empty()) return;
    for (const Stage* stage : level->stages)
        if (stage && !stage->isClear) return;
    isLevelCleared = true;
    gameEvent->onGameCleared.Raise();
    const bool last = gameStat->currentLevelIndex + 1 >= static_cast<int>(gameStat->levels.size());
    GameClearUI* panel = gameStat->gameClearUI;
    if (!last && panel && panel->nextButton) panel->sceneObject()->SetActive(true);
}

void GameRuleSystem::AddNextLevelButtonListener() {
    GameClearUI* panel = gameStat->gameClearUI;
    if (panel && panel->nextButton)
        panel->nextButton->onClick.AddListener([this] { OnClickNextLevelButton(); });
}

// One press moves on: the panel goes and input closes while the scene reloads.
void GameRuleSystem::OnClickNextLevelButton() {
    if (!isLevelCleared) return;
    if (gameStat->gameClearUI) gameStat->gameClearUI->sceneObject()->SetActive(false);
    gameStat->isOperatable = false;
    gameEvent->onNextLevelButtonPushed.Raise();
}

void GameRuleSystem::UpdateAreaMoveButton(Stage* stage) {
    if (!stage || stage != gameStat->currentStage) return;
    if (gameStat->currentTutorial != TutorialState::Finish) return;
    GamePlayUI* ui = gameStat->gamePlayUI;
    if (!ui) return;
    ShowAreaButton(ui->leftAreaMoveButton, Neighbour(*stage, true));
    ShowAreaButton(ui->rightAreaMoveButton, Neighbour(*stage, false));
}

void GameRuleSystem::OnFinishedTutorial() {
    UpdateAreaMoveButton(gameStat->currentStage);
}
