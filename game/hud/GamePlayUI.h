// GamePlayUI: the main overlay: the money counter, the income rate, the two travel
// buttons and one target panel per stage (built at load, in the level's stage order).
#pragma once

#include <vector>

#include "game/hud/TargetContentsPerStage.h"
#include "platform/scene/Behaviour.h"

class AreaMoveButton;
class UIText;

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
};
