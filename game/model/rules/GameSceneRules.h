// GameSceneRules: the game scene and the GameStat it holds. The game starts by building
// "scenes/GameScene" and reads its tuning from the behaviour whose field is "gameStat"; the
// money it starts with and the income step are money, 0 or more. The GameStat found is left
// in the ContentCheck for the rules after this one (effects, fish kinds, levels).
#pragma once

#include <vector>

class Behaviour;
class ContentCheck;
class Scene;

class GameSceneRules {
public:
    explicit GameSceneRules(ContentCheck& check) : check(check) {}

    void Check();

private:
    // Fills check.gameStat's holder and fields from the first behaviour with a "gameStat".
    void FindGameStat(const Scene& scene);

    ContentCheck& check;
};
