// The upgrade price rule with known numbers, and prices rebuilt at load: a restored price
// is the price the last purchase left, for the shipped growth steps and for a step that
// starts late; a cap ends both the growth and the replay.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/model/UpgradeData.h"
#include "game/progression/UpgradeSystem.h"

namespace {

ConsumeData Step(ApplyType type, int start, float number) {
    ConsumeData step;
    step.applyType = type;
    step.applyStartNumber = start;
    step.applyNumber = number;
    return step;
}

ConsumeData Curve(int start, float from, float to) {
    ConsumeData step;
    step.applyType = ApplyType::Curve;
    step.applyStartNumber = start;
    step.curve =
        AnimationCurve({{0.0f, from, to - from, to - from}, {1.0f, to, to - from, to - from}});
    return step;
}

UpgradeData Data(int price, std::vector<ConsumeData> steps, int limit = -1) {
    UpgradeData data;
    data.initMoney = price;
    data.currentMoney = price;
    data.consumeDatas = std::move(steps);
    data.limitMoney = limit;
    return data;
}

// The shipped fisherman price: 80, +30 a purchase, and × 1.12 from the 6th on.
UpgradeData Fisherman() {
    return Data(80, {Step(ApplyType::Addition, 1, 30), Step(ApplyType::Multiply, 6, 1.12f)},
                1000000000);
}

TEST(UpgradePriceRule, KnownNumbers) {
    struct Case {
        const char* what;
        UpgradeData data;
        int level;
        int price;
    };
    const std::vector<Case> cases{
        {"no steps keep the price", Data(100, {}), 7, 100},
        {"an addend is truncated", Data(100, {Step(ApplyType::Addition, 0, 30.9f)}), 1, 130},
        {"a factor is truncated", Data(135, {Step(ApplyType::Multiply, 0, 1.35f)}), 2, 182},
        {"a curve adds its value as a share", Data(100, {Curve(0, 0.3f, 0.3f)}), 5, 130},
        {"a curve is read at level / 100", Data(1000, {Curve(0, 0.0f, 1.0f)}), 50, 1500},
        {"a step not yet started is skipped", Data(100, {Step(ApplyType::Addition, 3, 50)}), 2,
         100},
        {"a step applies from its start", Data(100, {Step(ApplyType::Addition, 3, 50)}), 3, 150},
        {"steps compound in list order",
         Data(100, {Step(ApplyType::Addition, 0, 30), Step(ApplyType::Multiply, 0, 2)}), 1, 260},
        {"the other order gives another price",
         Data(100, {Step(ApplyType::Multiply, 0, 2), Step(ApplyType::Addition, 0, 30)}), 1, 230},
        {"a rise past the cap stops at it", Data(90, {Step(ApplyType::Addition, 0, 30)}, 100), 1,
         100},
        {"at the cap the steps are not evaluated",
         Data(100, {Step(ApplyType::Multiply, 0, 0.5f)}, 100), 1, 100},
        {"a cap of 0 holds the price at 0", Data(50, {Step(ApplyType::Addition, 0, 30)}, 0), 1, 0},
        {"without a cap a factor stops at the int maximum",
         Data(2000000000, {Step(ApplyType::Multiply, 0, 2)}), 1, INT_MAX},
        {"without a cap an addend stops at the int maximum",
         Data(INT_MAX - 10, {Step(ApplyType::Addition, 0, 30)}), 1, INT_MAX},
    };
    for (Case c : cases) {
        UpgradeSystem::ApplyUpgrade(c.data, c.level);
        EXPECT_EQ(c.data.currentMoney, c.price) << c.what;
    }
}

TEST(UpgradePriceRule, ShippedFishermanPricesGrowAsDocumented) {
    UpgradeData data = Fisherman();
    const std::vector<int> expected{80, 110, 140, 170, 200, 230, 291, 359, 435, 520, 616};
    for (std::size_t bought = 0; bought < expected.size(); ++bought) {
        EXPECT_EQ(data.currentMoney, expected[bought]) << bought << " bought";
        UpgradeSystem::ApplyUpgrade(data, static_cast<int>(bought) + 1);
    }
}

// A purchase in play applies the rule with the count after it; the replay at load must
// land on the same price, also for a step that starts at the third purchase.
TEST(UpgradePriceRestore, EqualsThePriceBeforeTheRestart) {
    struct Case {
        const char* what;
        UpgradeData data;
    };
    const std::vector<Case> cases{
        {"the shipped fisherman", Fisherman()},
        {"a step from the third purchase",
         Data(100, {Step(ApplyType::Addition, 3, 1000), Step(ApplyType::Multiply, 1, 1.35f)})},
        {"a capped curve", Data(150, {Curve(1, 0.3f, 0.6f)}, 400)},
    };
    for (const Case& c : cases) {
        UpgradeData played = c.data;
        for (int count = 0; count <= 30; ++count) {
            UpgradeData restored = c.data;
            restored.currentMoney = -1;  // whatever the asset held before the load
            UpgradeSystem::RestorePrice(restored, count);
            ASSERT_EQ(restored.currentMoney, played.currentMoney) << c.what << ", " << count;
            UpgradeSystem::ApplyUpgrade(played, count + 1);
        }
    }
}

TEST(UpgradePriceRestore, NoPurchasesIsTheFirstPriceAndAHugeCountEndsAtTheCap) {
    UpgradeData data = Fisherman();
    data.currentMoney = 5000;
    UpgradeSystem::RestorePrice(data, 0);
    EXPECT_EQ(data.currentMoney, 80);
    UpgradeSystem::RestorePrice(data, -3);  // a damaged count buys nothing
    EXPECT_EQ(data.currentMoney, 80);
    // A damaged record's count: the replay stops once the cap is reached.
    UpgradeSystem::RestorePrice(data, INT_MAX);
    EXPECT_EQ(data.currentMoney, 1000000000);
}

}  // namespace
