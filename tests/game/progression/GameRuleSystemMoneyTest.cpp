// Money of the game rules without a scene: what a catch pays (held to the int range, so
// the saved money stays an int), purchases that never leave less than nothing, the
// counter's count-up and the income rate with known numbers.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "framework/GameEvent.h"
#include "game/hud/GamePlayUI.h"
#include "game/model/GameStat.h"
#include "game/model/GetFishEffectComponent.h"
#include "game/model/UpgradeData.h"
#include "game/progression/GameRuleSystem.h"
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
        EXPECT_EQ(GameRuleSystem::CatchPayout(c.interval, c.incomeLevel, c.fishMoney), c.payout)
            << c.interval << " × " << c.incomeLevel << " + " << c.fishMoney;
    EXPECT_EQ(GameRuleSystem::AddSaturated(5, 7), 12);
    EXPECT_EQ(GameRuleSystem::AddSaturated(INT_MAX - 3, 10), INT_MAX);
    EXPECT_EQ(GameRuleSystem::AddSaturated(INT_MIN, -1), INT_MIN);
}

class MoneyRules : public ::testing::Test {
protected:
    void SetUp() override {
        stat.numberUnits = {"K", "M", "B", "T"};
        ui.moneyText = &moneyText;
        ui.moneyPerSecText = &perSecText;
        stat.gamePlayUI = &ui;
        rules.gameEvent = &events;
        rules.gameStat = &stat;
        rules.getMoneyAmountOnSecond.assign(10, 0.0f);
        events.onChangedProgress.Subscribe(this, [this] { saved.push_back(stat.currentMoney); });
        events.onFluctuateMoney.Subscribe(this, [this] { ++fluctuations; });
        events.onVribrate.Subscribe(this,
                                    [this](Corvel::HapticsType type) { haptics.push_back(type); });
    }
    void Catch(int money) {
        GetFishEffectComponent fish;
        fish.moneyAmount = money;
        rules.OnCaughtFish(&fish, nullptr);
    }
    std::vector<std::string> CountUp(int frames, float dt) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            rules.UpdateMoneyText(dt);
            shown.push_back(moneyText.text);
        }
        return shown;
    }

    Corvel::GameEvent events;
    GameStat stat;
    GamePlayUI ui;
    UIText moneyText, perSecText;
    GameRuleSystem rules;
    std::vector<int> saved;
    int fluctuations = 0;
    std::vector<Corvel::HapticsType> haptics;
};

TEST_F(MoneyRules, ACatchPaysSavesBuzzesAndAnnouncesTheChange) {
    stat.currentMoney = 100;
    stat.incomeUpInterval = 1.0f;
    stat.incomeLevel = 2;
    Catch(5);
    EXPECT_EQ(stat.currentMoney, 107);
    EXPECT_EQ(saved, std::vector<int>{107});
    EXPECT_EQ(fluctuations, 1);
    EXPECT_EQ(haptics, std::vector<Corvel::HapticsType>{Corvel::HapticsType::Light});
    EXPECT_EQ(rules.getMoneyAmountInInterval, 7);
}

TEST_F(MoneyRules, MoneyNeverPassesTheIntMaximum) {
    stat.currentMoney = INT_MAX - 3;
    Catch(10);
    EXPECT_EQ(stat.currentMoney, INT_MAX);
    Catch(INT_MAX);
    EXPECT_EQ(stat.currentMoney, INT_MAX);
    EXPECT_EQ(saved, (std::vector<int>{INT_MAX, INT_MAX}));
    EXPECT_EQ(rules.getMoneyAmountInInterval, INT_MAX);
    CountUp(40, 0.1f);
    EXPECT_EQ(moneyText.text, "2.1B");
}

TEST_F(MoneyRules, APurchaseAboveTheMoneyLeavesZero) {
    UpgradeData price;
    price.currentMoney = 500;
    stat.addHumanData = &price;
    stat.currentMoney = 300;
    rules.OnAddChatacterButtonPushed();
    EXPECT_EQ(stat.currentMoney, 0);
    EXPECT_EQ(saved, std::vector<int>{0});
    EXPECT_EQ(fluctuations, 1);
}

TEST_F(MoneyRules, TheCounterCountsUpForHalfASecondAndAReplacedOneStartsFromItsOwnChange) {
    stat.currentMoney = 100;
    Catch(50);
    EXPECT_EQ(CountUp(7, 0.1f),
              (std::vector<std::string>{"110", "120", "130", "140", "150", "150", "150"}));
    EXPECT_FALSE(rules.moneyTextAnimation.running);

    // Two catches in one frame: only the second counts, from the money before it.
    Catch(50);
    Catch(50);
    EXPECT_EQ(CountUp(1, 0.1f), std::vector<std::string>{"210"});
    // Frozen time freezes the count.
    EXPECT_EQ(CountUp(3, 0.0f), (std::vector<std::string>{"210", "210", "210"}));
}

TEST_F(MoneyRules, TheIncomeRateCoversTheTenIntervalsBeforeTheOneThatEnded) {
    Catch(50);
    rules.UpdateMoneyPerSecText(1.0f);  // not past one second yet
    EXPECT_EQ(perSecText.text, "");
    rules.UpdateMoneyPerSecText(0.05f);
    EXPECT_EQ(perSecText.text, "$ 0.0 / s");
    EXPECT_EQ(rules.getMoneyAmountInInterval, 0);
    rules.UpdateMoneyPerSecText(1.05f);
    EXPECT_EQ(perSecText.text, "$ 5.0 / s");
    EXPECT_FLOAT_EQ(rules.MoneyPerSecond(), 5.0f);

    // A giant interval enters as 999,999,999; spending never lowers the rate.
    rules.getMoneyAmountInInterval = INT_MAX;
    rules.UpdateMoneyPerSecText(1.05f);
    EXPECT_FLOAT_EQ(rules.MoneyPerSecond(), (50.0f + 999999999.0f) / 10.0f);
    ASSERT_EQ(rules.getMoneyAmountOnSecond.size(), 10u);
}

}  // namespace
