// ValueRules over the rules fixture: fish weights and money, upgrade prices and their growth.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/model/rules/ValueRules.h"
#include "tests/game/model/rules/RulesFixture.h"

namespace {

using namespace ContentRulesTesting;

// Checks the numbers in fish and upgrade files in two ways: the table breaks one value in a
// content file, and the test after it calls ValueRules::WeightFault directly. A weight that is
// left out counts as 0 and gets the same message as a written 0. The weight 1e39 is beyond the
// largest float, about 3.4e38, so loading reports it as out of range and the weight stays 0, which
// adds the second line. Price growth is checked step by step, down to the single key of a curve.
INSTANTIATE_TEST_SUITE_P(
    ValueRules, BrokenContent,
    ::testing::Values(
        BrokenCase{"a fish of no weight",
                   "fish/a.json",
                   "/weight",
                   0,
                   {"content/fish/a.json:/weight: weight 0: a fish must weigh more than 0, its "
                    "weight divides the rod's pull"}},
        BrokenCase{"a fish whose weight is left out",
                   "fish/a.json",
                   "/weight",
                   kRemove,
                   {"content/fish/a.json:/weight: weight 0: a fish must weigh more than 0, its "
                    "weight divides the rod's pull"}},
        BrokenCase{"a fish of negative weight",
                   "fish/b.json",
                   "/weight",
                   -2,
                   {"content/fish/b.json:/weight: weight -2: a fish must weigh more than 0, its "
                    "weight divides the rod's pull"}},
        BrokenCase{"a fish too heavy for a float",
                   "fish/a.json",
                   "/weight",
                   1e39,
                   {"content/fish/a.json:/weight: number 1e+39 is out of range",
                    "content/fish/a.json:/weight: weight 0: a fish must weigh more than 0, its "
                    "weight divides the rod's pull"}},
        BrokenCase{"a fish just above the weight limit",
                   "fish/a.json",
                   "/weight",
                   1000.5,
                   {"content/fish/a.json:/weight: weight 1000.5 is above the limit of 1000"}},
        BrokenCase{"a catch that costs money",
                   "fish/a.json",
                   "/money",
                   -5,
                   {"content/fish/a.json:/money: a catch's money -5 is negative: money and prices "
                    "are 0 or more"}},
        BrokenCase{"a negative first price",
                   "upgrades/Add.json",
                   "/initMoney",
                   -80,
                   {"content/upgrades/Add.json:/initMoney: the first price -80 is negative: money "
                    "and prices are 0 or more"}},
        BrokenCase{"a negative live price",
                   "upgrades/Add.json",
                   "/currentMoney",
                   -1,
                   {"content/upgrades/Add.json:/currentMoney: the price -1 is negative: money and "
                    "prices are 0 or more"}},
        BrokenCase{"a price growth step that takes money off",
                   "upgrades/Add.json",
                   "/consumeDatas/0/applyNumber",
                   -30,
                   {"content/upgrades/Add.json:/consumeDatas/0/applyNumber: a price growth step "
                    "-30 is negative: money and prices are 0 or more"}},
        BrokenCase{"a negative price factor",
                   "upgrades/Add.json",
                   "/consumeDatas/1/applyNumber",
                   -1.12,
                   {"content/upgrades/Add.json:/consumeDatas/1/applyNumber: a price growth step "
                    "-1.12 is negative: money and prices are 0 or more"}},
        BrokenCase{"a price growth curve going below 0",
                   "upgrades/Add.json",
                   "/consumeDatas/2/curve/keys/1/value",
                   -0.6,
                   {"content/upgrades/Add.json:/consumeDatas/2/curve/keys/1/value: a price growth "
                    "step -0.6 is negative: money and prices are 0 or more"}}));

TEST(FishWeightRule, AcceptsOnlyPositiveFiniteWeightsUpToTheLimit) {
    // JSON has no way to write NaN or infinity, so these weights can only be tried by calling the
    // rule directly.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float weight;
        bool sane;
    };
    // The values sit on both sides of each border. The smallest positive float and the limit
    // itself pass, while the next float above the limit, about 0.00006 more than 1000, fails.
    // Negative zero equals zero and is refused with it. NaN makes every ordered comparison false,
    // so a rule that only asked whether the weight is at most 0 or above the limit would let it
    // through.
    const Case cases[] = {
        {2.0f, true},
        {0.01f, true},
        {std::numeric_limits<float>::denorm_min(), true},
        {ValueRules::maxFishWeight, true},
        {0.0f, false},
        {-0.0f, false},
        {-2.0f, false},
        {nan, false},
        {-nan, false},
        {inf, false},
        {-inf, false},
        {std::nextafter(ValueRules::maxFishWeight, inf), false},
        {std::numeric_limits<float>::max(), false},
    };
    // An empty text from WeightFault means the weight is accepted. The weight is printed on
    // failure because all cases share this one line.
    for (const Case& c : cases)
        EXPECT_EQ(ValueRules::WeightFault(c.weight).empty(), c.sane) << c.weight;
}

}  // namespace
