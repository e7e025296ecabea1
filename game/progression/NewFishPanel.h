// NewFishPanel: the first catch of a kind opens the new-fish panel and stops the game's time
// until the panel is closed; kinds that arrive while it is open are shown in turn as it
// closes. Part of the game rules: it raises events only through the hub the rules hand it.
#pragma once

#include <vector>

#include "game/model/FishType.h"

class GameStat;
class GetFishEffectComponent;
class NewFishUI;

namespace Corvel {
class GameEvent;
}

class NewFishPanel {
public:
    void Bind(GameStat* stat, Corvel::GameEvent* events);
    // Room for every kind to wait, so the waiting list never grows in play.
    void OnLoaded();

    void CheckIsNewFish(GetFishEffectComponent* getFishEffectComponent);
    void OnCloseNewFishUI();

    // A panel nobody could close would stop the game for good: without its button it is
    // never shown.
    static bool CanShow(const NewFishUI* panel);

private:
    GameStat* gameStat = nullptr;
    Corvel::GameEvent* gameEvent = nullptr;
    // New kinds caught while the panel already showed one (several catches can land in
    // one frame): each is shown in turn as the panel closes. A kind waits here at most
    // once, so the list never grows past the number of kinds reserved at load.
    std::vector<FishType> waitingNewFishes;

    void ShowNewFish(FishType fishType);
};
