// The money half's share of a frame: the counter counting up and the income-rate tick,
// with a catch paid every twentieth frame (the counter is nearly always running), and one
// catch payout on its own (stage count, save event, refresh events).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "framework/GameEvent.h"
#include "game/hud/GamePlayUI.h"
#include "game/model/GameStat.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/Stage.h"
#include "game/progression/GameRuleSystem.h"
#include "platform/ui/UIText.h"

namespace {

struct MoneyWorld {
    MoneyWorld() {
        stat.numberUnits = {"K", "M", "B", "T"};
        ui.moneyText = &moneyText;
        ui.moneyPerSecText = &perSecText;
        stat.gamePlayUI = &ui;
        stat.currentMoney = 123456;
        rules.gameEvent = &events;
        rules.gameStat = &stat;
        rules.SetupEvents();
        rules.getMoneyAmountOnSecond.assign(10, 0.0f);
        StageFishData target;
        target.maxGetNumbers = 1 << 30;
        stage.stageFishDatas.push_back(target);
        fish.moneyAmount = 27;
    }
    Corvel::GameEvent events;
    GameStat stat;
    GamePlayUI ui;
    UIText moneyText, perSecText;
    Stage stage;
    GetFishEffectComponent fish;
    GameRuleSystem rules;
};

void BM_MoneyFrame(benchmark::State& state) {
    MoneyWorld world;
    int frame = 0;
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        if (++frame % 20 == 0) world.rules.OnCaughtFish(&world.fish, &world.stage);
        world.rules.moneyKeeper.UpdateMoneyText(1.0f / 60.0f);
        world.rules.moneyKeeper.UpdateMoneyPerSecText(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    AllocationCounter::Report(state, before);
}
BENCHMARK(BM_MoneyFrame);

void BM_CatchPayout(benchmark::State& state) {
    MoneyWorld world;
    const auto before = AllocationCounter::Count();
    for (auto _ : state) {
        world.stat.currentMoney = 123456;
        world.rules.OnCaughtFish(&world.fish, &world.stage);
        benchmark::ClobberMemory();
    }
    AllocationCounter::Report(state, before);
}
BENCHMARK(BM_CatchPayout);

}  // namespace
