// GamePlayUI: the stage panels: built once at load, one shown at a time.
#include "game/hud/GamePlayUI.h"

#include <string>

#include "game/model/GameStat.h"
#include "game/model/Stage.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"

void GamePlayUI::Init(Stage* stage, GameStat& gameStat) {
    if (!gameStat.targetUIRootPrefab) return;
    SceneObject* root = Instantiate(*gameStat.targetUIRootPrefab, transform());
    if (!root) return;
    // Named by its stage, so that every panel has a path of its own.
    if (stage) root->name += std::to_string(stage->ID);
    targetContentsPerStages.emplace_back(stage, root, gameStat);
}

void GamePlayUI::ExchangeContent(Stage* stage) {
    for (TargetContentsPerStage& panel : targetContentsPerStages) {
        if (!panel.rootObject) continue;
        const bool shown = panel.stage == stage;
        panel.rootObject->SetActive(shown);
        if (shown) panel.UpdateAllContent();
    }
}

void GamePlayUI::UpdateTargetContent(Stage* stage, const StageFishData& stageFishData) {
    for (TargetContentsPerStage& panel : targetContentsPerStages)
        if (panel.stage == stage) panel.UpdateContent(stageFishData);
}
