// GameRuleSystem, money half: so far only the price of an unlocked spot. The boot
// behaviour writes the money into the record with the open spot and saves.
#include "framework/GameEvent.h"
#include "game/model/GameStat.h"
#include "game/progression/GameRuleSystem.h"

// The lock system unlocks only what the money covers.
void GameRuleSystem::OnUnlockObjectByMoney(int money) {
    gameStat->currentMoney -= money;
    gameEvent->onFluctuateMoney.Raise();
}
