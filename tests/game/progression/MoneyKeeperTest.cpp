// The money keeper without a scene: what a catch pays (held to the int range, so the saved
// money stays an int), purchases that never leave less than nothing, the counter's count-up
// and the income rate with known numbers.
#include "game/progression/MoneyKeeper.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "framework/GameEvent.h"
#include "game/hud/GamePlayUI.h"
#include "game/model/GameStat.h"
#include "platform/ui/UIText.h"

namespace {

TEST(CatchPayout, IsTheFishsMoneyPlusAFlatAmountPerIncomeLevelHeldToTheIntRange) {
    struct Case {
        float interval;
        int incomeLevel;
        int fishMoney;
        int payout;
    };
    const std::vector<Case> cases{
        {0.1f, 0, 5, 5},
        {1.0f, 3, 5, 8},              // adds, does not multiply
        {0.1f, 25, 5, 7},             // 7.5 truncated
        {1.0f, 0, INT_MAX, INT_MAX},  // the float rounds up to 2^31: held at the maximum
        {1e9f, 10, 5, INT_MAX},
        {1.0f, 0, -20, 0},  // broken content never takes money away
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoneyKeeper::CatchPayout(c.interval, c.incomeLevel, c.fishMoney), c.payout)
            << c.interval << " × " << c.incomeLevel << " + " << c.fishMoney;
}

class MoneyKeeperTest : public ::testing::Test {
protected:
    void SetUp() override {
        stat.numberUnits = {"K", "M", "B", "T"};
        ui.moneyText = &moneyText;
        ui.moneyPerSecText = &perSecText;
        stat.gamePlayUI = &ui;
        keeper.Bind(&stat, &events, nullptr);
        keeper.OpenIncomeWindow();
        events.onChangedProgress.Subscribe(this, [this] { saved.push_back(stat.currentMoney); });
        events.onFluctuateMoney.Subscribe(this, [this] { ++fluctuations; });
    }
    void Catch(int money) { keeper.PayCatch(money); }
    std::vector<std::string> CountUp(int frames, float dt) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            keeper.UpdateMoneyText(dt);
            shown.push_back(moneyText.text);
        }
        return shown;
    }

    Corvel::GameEvent events;
    GameStat stat;
    GamePlayUI ui;
    UIText moneyText, perSecText;
    MoneyKeeper keeper;
    std::vector<int> saved;
    int fluctuations = 0;
};

TEST_F(MoneyKeeperTest, MoneyNeverPassesTheIntMaximum) {
    stat.currentMoney = INT_MAX - 3;
    Catch(10);
    EXPECT_EQ(stat.currentMoney, INT_MAX);
    Catch(INT_MAX);
    EXPECT_EQ(stat.currentMoney, INT_MAX);
    EXPECT_EQ(saved, (std::vector<int>{INT_MAX, INT_MAX}));
    EXPECT_EQ(keeper.getMoneyAmountInInterval, INT_MAX);
    CountUp(40, 0.1f);
    EXPECT_EQ(moneyText.text, "2.1B");
}

TEST_F(MoneyKeeperTest, APurchaseAboveTheMoneyLeavesZeroAndAnUnlockIsNotHeld) {
    stat.currentMoney = 300;
    keeper.ConsumeMoney(500);
    EXPECT_EQ(stat.currentMoney, 0);
    EXPECT_EQ(saved, std::vector<int>{0});
    EXPECT_EQ(fluctuations, 1);

    stat.currentMoney = INT_MIN + 1;
    keeper.PayUnlock(5);  // never happens in play, but stays an int
    EXPECT_EQ(stat.currentMoney, INT_MIN);
    EXPECT_EQ(fluctuations, 2);
}

TEST_F(MoneyKeeperTest, TheCounterCountsUpForHalfASecondAndAReplacedOneStartsFromItsOwnChange) {
    stat.currentMoney = 100;
    Catch(50);
    EXPECT_EQ(CountUp(7, 0.1f),
              (std::vector<std::string>{"110", "120", "130", "140", "150", "150", "150"}));
    EXPECT_FALSE(keeper.moneyTextAnimation.running);

    // Two catches in one frame: only the second counts, from the money before it.
    Catch(50);
    Catch(50);
    EXPECT_EQ(CountUp(1, 0.1f), std::vector<std::string>{"210"});
    // Frozen time freezes the count.
    EXPECT_EQ(CountUp(3, 0.0f), (std::vector<std::string>{"210", "210", "210"}));
}

TEST_F(MoneyKeeperTest, TheIncomeRateCoversTheTenIntervalsBeforeTheOneThatEnded) {
    Catch(50);
    keeper.UpdateMoneyPerSecText(1.0f);  // not past one second yet
    EXPECT_EQ(perSecText.text, "");
    keeper.UpdateMoneyPerSecText(0.05f);
    EXPECT_EQ(perSecText.text, "$ 0.0 / s");
    EXPECT_EQ(keeper.getMoneyAmountInInterval, 0);
    keeper.UpdateMoneyPerSecText(1.05f);
    EXPECT_EQ(perSecText.text, "$ 5.0 / s");
    EXPECT_FLOAT_EQ(keeper.MoneyPerSecond(), 5.0f);

    // A giant interval enters as 999,999,999; spending never lowers the rate.
    keeper.getMoneyAmountInInterval = INT_MAX;
    keeper.UpdateMoneyPerSecText(1.05f);
    EXPECT_FLOAT_EQ(keeper.MoneyPerSecond(), (50.0f + 999999999.0f) / 10.0f);
    ASSERT_EQ(keeper.getMoneyAmountOnSecond.size(), 10u);
}

}  // namespace
