// StageProgress: counting catches, clearing stages, clearing the level.
#include "game/progression/StageProgress.h"

#include "framework/GameEvent.h"
#include "game/hud/GameClearUI.h"
#include "game/hud/GamePlayUI.h"
#include "game/model/GameStat.h"
#include "game/model/Level.h"
#include "game/model/Stage.h"
#include "platform/scene/SceneObject.h"

// Turns catches into stage and level progress within one call: a counted catch leads to
// CheckIsStageClear, and a cleared stage leads on to CheckIsLevelClear. The counts and flags live
// in the shared Stage and Level objects, while isLevelCleared lets the level's end be announced
// once.
void StageProgress::Bind(GameStat* stat, Corvel::GameEvent* events) {
    gameStat = stat;
    gameEvent = events;
}

void StageProgress::UpdateStageGetFishCount(Stage* stage, FishType fishType) {
    // A clear stage stops here, which keeps further catches from advancing stageLevel again
    // through CheckIsStageClear.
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

void StageProgress::CheckIsStageClear(Stage* stage) {
    if (!stage) return;
    for (const StageFishData& fish : stage->stageFishDatas)
        if (fish.currentNumbers < fish.maxGetNumbers) {
            stage->isClear = false;
            return;
        }
    stage->isClear = true;
    Level* level = gameStat->currentLevel;
    if (!level) return;
    // At stageLevel 0 the first clear makes it 1 and opens stages[1]. After the last stage the
    // index is past the end and nothing opens.
    ++level->stageLevel;
    const int next = level->stageLevel;
    if (next >= 0 && next < static_cast<int>(level->stages.size()) && level->stages[next])
        level->stages[next]->isActive = true;
    CheckIsLevelClear();
}

void StageProgress::CheckIsLevelClear() {
    Level* level = gameStat->currentLevel;
    if (isLevelCleared || !level || level->stages.empty()) return;
    for (const Stage* stage : level->stages)
        if (stage && !stage->isClear) return;
    // Set before the event, so a handler that leads back here returns at once.
    isLevelCleared = true;
    gameEvent->onGameCleared.Raise();
    // With three levels, index 2 is the last, as 2 + 1 >= 3.
    const bool last = gameStat->currentLevelIndex + 1 >= static_cast<int>(gameStat->levels.size());
    GameClearUI* panel = gameStat->gameClearUI;
    if (!last && panel && panel->nextButton) panel->sceneObject()->SetActive(true);
}
