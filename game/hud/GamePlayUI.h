// GamePlayUI: the main overlay: the money counter, the income rate, the two travel
// buttons and one target panel per stage (built at load, in the level's stage order).
#pragma once

#include <vector>

#include "game/hud/TargetContentsPerStage.h"
#include "platform/scene/Behaviour.h"

class AreaMoveButton;
class GameStat;
class Stage;
class UIText;
struct StageFishData;

class GamePlayUI : public Behaviour {
public:
    UIText* moneyText = nullptr;
    AreaMoveButton* rightAreaMoveButton = nullptr;
    AreaMoveButton* leftAreaMoveButton = nullptr;
    UIText* moneyPerSecText = nullptr;
    std::vector<TargetContentsPerStage> targetContentsPerStages;

    template <class V>
    void Fields(V& v) {
        v("moneyText", moneyText);
        v("rightAreaMoveButton", rightAreaMoveButton);
        v("leftAreaMoveButton", leftAreaMoveButton);
        v("moneyPerSecText", moneyPerSecText);
        v("targetContentsPerStages", targetContentsPerStages);
    }

    // Builds the panel of one stage under this overlay and appends it.
    void Init(Stage* stage, GameStat& gameStat);
    // Shows the stage's panel, refreshed, and hides the others.
    void ExchangeContent(Stage* stage);
    // Refreshes the rows of one fish kind on the stage's panel.
    void UpdateTargetContent(Stage* stage, const StageFishData& stageFishData);
};
