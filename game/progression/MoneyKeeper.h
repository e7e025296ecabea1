// MoneyKeeper: the player's money. Every catch pays (its fish's money plus a flat amount per
// income level), purchases and unlocks take their price, the HUD counter counts up to each
// new value, the income rate is the last window's earnings over its length, and a floating
// "$ +amount" rises where a fish paid. Money is held to the int range, so the saved money is
// always a valid int. Part of the game rules: it raises events only through the hub the
// rules hand it.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

class GameStat;

namespace Corvel {
class Entity;
class GameEvent;
class GameFunction;
}  // namespace Corvel

class MoneyKeeper {
public:
    static constexpr const char* dollar = "$ +";      // floating money text
    static constexpr float moneyUpdatePeriod = 0.5f;  // seconds of the counter's count-up
    static constexpr const char* DOLLAR_TEXT = "$ ";
    static constexpr const char* MONEY_PERSEC_TEXT = " / s";
    // An interval's earnings enter the income rate at most this large.
    static constexpr int MaxMoneyInInterval = 999999999;
    // The income rate ticks once this many seconds have passed since the last tick.
    static constexpr float IncomeInterval = 1.0f;
    // The income rate covers this many intervals, and is divided by this many whatever the
    // list holds.
    static constexpr int IncomeWindow = 10;

    // The counter's count-up from the money before a change to the money after it. A new
    // change replaces a running one and starts from its own previous money.
    struct MoneyCountup {
        bool running = false;
        float elapsed = 0.0f;
        int prevMoney = 0;
        int targetMoney = 0;
    };
    MoneyCountup moneyTextAnimation;
    // Seconds since the last income-rate tick, and the catches' money since then.
    float perSecCount = 0.0f;
    int getMoneyAmountInInterval = 0;
    // Money earned in each of the last IncomeWindow intervals, oldest first.
    std::vector<float> getMoneyAmountOnSecond;

    void Bind(GameStat* stat, Corvel::GameEvent* events, Corvel::GameFunction* functions);
    // At load: the window starts as IncomeWindow empty intervals.
    void OpenIncomeWindow();
    void ShowMoney(int money);

    // What a catch pays: incomeUpInterval per income level plus the fish's money, held to
    // 0 … the int maximum.
    static int CatchPayout(float incomeUpInterval, int incomeLevel, int moneyAmount);
    // Pays a catch of a fish worth moneyAmount: the money rises, is saved and counts up.
    // Returns the payout.
    int PayCatch(int moneyAmount);
    // After a paid catch: the floating payout over the fish (when it is still there), the
    // buzz and the money's refresh.
    void ShowCatchPaid(const Corvel::Entity* fish, int payout);
    // The lock system unlocks only what the money covers, so the payment is not held at 0.
    void PayUnlock(int money);
    // Takes the money, never below 0.
    void ConsumeMoney(int usedMoney);
    void CountupMoneyText(int targetMoney, int prevMoney);
    void SpawnMoneyEffect(glm::vec3 position, int money);

    // Per frame.
    void UpdateMoneyText(float deltaTime);
    void UpdateMoneyPerSecText(float deltaTime);

    // The income rate the HUD shows: the window's earnings over its length.
    float MoneyPerSecond() const;

private:
    GameStat* gameStat = nullptr;
    Corvel::GameEvent* gameEvent = nullptr;
    Corvel::GameFunction* gameFunction = nullptr;

    // Writes a new money value, has it saved and starts the count-up to it.
    void SetMoney(int money);
};
