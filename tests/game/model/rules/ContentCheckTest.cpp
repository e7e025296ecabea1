// ContentCheck's money rule, which the values, the GameStat and the locks share.
#include <limits>

#include <gtest/gtest.h>

#include "game/model/rules/ContentCheck.h"

namespace {

TEST(MoneyRule, AcceptsOnlyFiniteValuesOfZeroOrMore) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double value : {0.0, -0.0, 1.0, 1e9})
        EXPECT_EQ(ContentCheck::MoneyFault(value), "") << value;
    for (double value : {-1.0, -1e-9, nan, inf, -inf})
        EXPECT_NE(ContentCheck::MoneyFault(value), "") << value;
}

}  // namespace
