// Unit notation of money texts: how many thousands are folded into a unit, the unit that
// is never shown, and the plain texts of numbers that get none.
#include <gtest/gtest.h>

#include "game/model/GameStat.h"

namespace {

struct IntCase {
    std::vector<std::string> units;
    int number;
    const char* text;
};

TEST(NumberTextUnit, IntNumbers) {
    const std::vector<std::string> kmbt = {"K", "M", "B", "T"};
    const IntCase cases[] = {
        {kmbt, 0, "0"},
        {kmbt, 999, "999"},
        {kmbt, 1000, "1.0K"},
        {kmbt, 1500, "1.5K"},
        {kmbt, 999999, "1000.0K"},  // 999.999 rounds up in the one decimal
        {kmbt, 2500000, "2.5M"},
        {kmbt, 2000000000, "2.0B"},  // the last unit, T, is never used
        {kmbt, -5000, "-5000"},      // negatives never get a unit
        {{"K", "M"}, 2000000000, "2000000.0K"},
        {{"K"}, 5000, "5000"},         // fewer than two units: no unit at all
        {{}, 123456789, "123456790"},  // the shortest text that reads back as the same float
        {{}, 1000000000, "1E+09"},
        {{}, 2147483647, "2.1474836E+09"},
    };
    GameStat stat;
    for (const IntCase& c : cases) {
        stat.numberUnits = c.units;
        EXPECT_EQ(stat.ConvertNumberTextUnit(c.number), c.text)
            << c.number << " with " << c.units.size() << " units";
    }
}

TEST(NumberTextUnit, FloatNumbersWithoutUnitKeepOneDecimal) {
    GameStat stat;
    stat.numberUnits = {"K", "M", "B"};
    EXPECT_EQ(stat.ConvertNumberTextUnit(0.0f), "0.0");
    EXPECT_EQ(stat.ConvertNumberTextUnit(12.34f), "12.3");
    EXPECT_EQ(stat.ConvertNumberTextUnit(999.0f), "999.0");
    EXPECT_EQ(stat.ConvertNumberTextUnit(1250.0f), "1.2K");  // 1.25 exactly: to even
    EXPECT_EQ(stat.ConvertNumberTextUnit(3500000.0f), "3.5M");
    EXPECT_EQ(stat.ConvertNumberTextUnit(-5000.0f), "-5000.0");
    stat.numberUnits = {"K"};
    EXPECT_EQ(stat.ConvertNumberTextUnit(5000.0f), "5000.0");
}

// Each result is a copy: the next call reuses the scratch text.
TEST(NumberTextUnit, ResultsOutliveTheNextCall) {
    GameStat stat;
    stat.numberUnits = {"K", "M"};
    std::string first = stat.ConvertNumberTextUnit(1500);
    std::string second = stat.ConvertNumberTextUnit(2500);
    EXPECT_EQ(first, "1.5K");
    EXPECT_EQ(second, "2.5K");
}

}  // namespace
