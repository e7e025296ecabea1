// StageProgress: the stages' targets. A catch counts toward its own stage's target of that
// kind, never past it; a stage whose targets are all met is clear and opens the level's next
// stage in list order; when every stage is clear the level is, once, and the panel that leads
// on to the next level shows unless this is the last. Part of the game rules: it raises
// events only through the hub the rules hand it.
#pragma once

#include "game/model/FishType.h"

class GameStat;
class Stage;

namespace Corvel {
class GameEvent;
}

class StageProgress {
public:
    bool isLevelCleared = false;

    void Bind(GameStat* stat, Corvel::GameEvent* events);

    void UpdateStageGetFishCount(Stage* stage, FishType fishType);
    void CheckIsStageClear(Stage* stage);
    // Every stage of the level clear: onGameCleared once, and the panel that leads on to
    // the next level unless this is the last.
    void CheckIsLevelClear();

private:
    GameStat* gameStat = nullptr;
    Corvel::GameEvent* gameEvent = nullptr;
};
