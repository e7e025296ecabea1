// MoneyLockRules over the rules fixture: a locked spot's price and the text showing it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/model/rules/RulesFixture.h"

namespace {

using namespace ContentRulesTesting;

// Breaks the lock of the fixture's second spot in three ways and pairs each with the one line
// expected for it. A negative price and a missing price are separate problems: -180 is refused as
// negative, while a removed requireMoney is reported because the spot would open for nothing.
// kRemove makes Patch delete the key, whereas nullptr keeps the key with a JSON null, and that too
// counts as having no moneyText.
INSTANTIATE_TEST_SUITE_P(
    MoneyLockRules, BrokenContent,
    ::testing::Values(
        BrokenCase{"a negative price for a locked spot, named once in the base level",
                   "levels/One.json",
                   kSpot2Lock + "/requireMoney",
                   -180,
                   {"content/levels/One.json:" + kSpot2Lock +
                    "/requireMoney: the price of the spot -180 is negative: money and prices are "
                    "0 or more"}},
        BrokenCase{"a locked spot without a price",
                   "levels/One.json",
                   kSpot2Lock + "/requireMoney",
                   kRemove,
                   {"content/levels/One.json:" + kSpot2Lock +
                    "/requireMoney: the locked spot has no price: a touch would open it for "
                    "nothing"}},
        BrokenCase{"a locked spot that never shows its price",
                   "levels/One.json",
                   kSpot2Lock + "/moneyText",
                   nullptr,
                   {"content/levels/One.json:" + kSpot2Lock +
                    "/moneyText: the locked spot has no moneyText: its price is never shown"}}));

}  // namespace
