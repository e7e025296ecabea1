// Money arithmetic at the edges of the int range.
#include "game/model/MoneyMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// Addition and subtraction clamp at the nearer int limit instead of wrapping: INT_MAX - 3 plus 10
// would pass the top by 7 and gives INT_MAX.
TEST(MoneyMath, SumsAndDifferencesStopAtTheIntRange) {
    EXPECT_EQ(MoneyMath::Add(5, 7), 12);
    EXPECT_EQ(MoneyMath::Add(INT_MAX - 3, 10), INT_MAX);
    EXPECT_EQ(MoneyMath::Add(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(MoneyMath::Subtract(5, 7), -2);
    EXPECT_EQ(MoneyMath::Subtract(INT_MIN + 1, 5), INT_MIN);
    EXPECT_EQ(MoneyMath::Subtract(INT_MAX, -1), INT_MAX);
    EXPECT_EQ(MoneyMath::SubtractToZero(300, 500), 0);
    EXPECT_EQ(MoneyMath::SubtractToZero(500, 300), 200);
    // The true difference is 4294967295, so the upper limit holds here as well as the floor of
    // zero.
    EXPECT_EQ(MoneyMath::SubtractToZero(INT_MAX, INT_MIN), INT_MAX);
}

TEST(MoneyMath, AFloatAmountIsTruncatedAndHeldToTheIntRange) {
    EXPECT_EQ(MoneyMath::FromFloat(7.9f), 7);
    EXPECT_EQ(MoneyMath::FromFloat(-7.9f), -7);
    // 2147483648 is one above INT_MAX, which a float cannot hold exactly.
    EXPECT_EQ(MoneyMath::FromFloat(2147483648.0f), INT_MAX);
    EXPECT_EQ(MoneyMath::FromFloat(-3e9f), INT_MIN);
    EXPECT_EQ(MoneyMath::FromFloat(std::nanf("")), 0);
}

}  // namespace
