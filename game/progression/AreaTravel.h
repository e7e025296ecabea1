// AreaTravel: moving between the level's stages and on to the next level. The area buttons
// show the open neighbours of the stage on screen once the tutorial is over and take the
// camera there (the camera's system flies it and reports the arrival); a stage that levels
// up raises the scenery of its new level into place; the cleared level's panel leads on to
// the next level. Part of the game rules: it raises events only through the hub the rules
// hand it.
#pragma once

#include "platform/time/Routine.h"

class GameStat;
class ResourcesData;
class Stage;

namespace Corvel {
class GameEvent;
}

class AreaTravel {
public:
    // Seconds the area rise takes.
    static constexpr float AreaRisePeriod = 1.0f;

    // The area rise of a stage that levelled up, or empty.
    Routine activeNewAreaAnimation;
    // From a travel press until the camera arrives.
    bool isAreaMoving = false;

    void Bind(GameStat* stat, Corvel::GameEvent* events);
    // The easing curve of the area rise; null makes it linear.
    void OnLoaded(const ResourcesData* tuning);

    void UpdateAreaMoveButton(Stage* stage);
    void OnClickAreaMoveButton(bool isLeft);
    // The stage's neighbour on that side, or null when it has none or when it is no stage
    // of the level being played (broken content): travel never leaves the level.
    Stage* Neighbour(const Stage& stage, bool isLeft) const;
    void OnFinishAreaMovement(Stage* stage);
    void OnStageLevelup(Stage* stage);
    Routine ActivateAreaIE(Stage* stage, float period);
    // The cleared level's next button: the panel goes and input closes while the scene
    // reloads onto the next level.
    void MoveToNextLevel();

    // Per frame.
    void UpdateActiveAreaAnimation(float deltaTime);

private:
    GameStat* gameStat = nullptr;
    Corvel::GameEvent* gameEvent = nullptr;
    const ResourcesData* resources = nullptr;
    // This frame's time, for the area rise.
    float frameTime = 0.0f;
};
