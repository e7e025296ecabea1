// The seedable generator: same seed, same game; every value of a range can come up,
// the ends included, and nothing outside it.
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace {

// splitmix64's output mixer is a bijection; undoing it gives the state that makes the
// next draw any bit pattern we like, so the range ends can be hit on purpose.
std::uint64_t UndoXorShift(std::uint64_t y, int shift) {
    std::uint64_t x = y;
    for (int i = 0; i < 64 / shift + 1; ++i) x = y ^ (x >> shift);
    return x;
}

std::uint64_t InverseOdd(std::uint64_t c) {
    std::uint64_t x = c;
    for (int i = 0; i < 6; ++i) x *= 2 - c * x;
    return x;
}

std::uint64_t StateGiving(std::uint64_t bits) {
    std::uint64_t z = UndoXorShift(bits, 31);
    z *= InverseOdd(0x94d049bb133111ebULL);
    z = UndoXorShift(z, 27);
    z *= InverseOdd(0xbf58476d1ce4e5b9ULL);
    z = UndoXorShift(z, 30);
    return z - 0x9e3779b97f4a7c15ULL;
}

TEST(Random, CraftedStateGivesTheWantedBits) {
    for (std::uint64_t bits : {0ULL, ~0ULL, 0x0123456789abcdefULL}) {
        Random::InitState(StateGiving(bits));
        EXPECT_EQ(Random::NextBits(), bits);
    }
}

TEST(Random, KnownFirstValueForSeedZero) {
    // The published first output of splitmix64 from state 0: a seed plays the same on
    // every platform and compiler.
    Random::InitState(0);
    EXPECT_EQ(Random::NextBits(), 0xe220a8397b1dcdafULL);
}

TEST(Random, SameSeedSameSequence) {
    auto draw = [](std::uint64_t seed) {
        Random::InitState(seed);
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Range(-180.0f, 180.0f));
        }
        return values;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(Random, IntegerRangeCoversEveryValueAndExcludesTheMaximum) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST(Random, IntegerRangeEnds) {
    Random::InitState(StateGiving(0));
    EXPECT_EQ(Random::Range(5, 10), 5);
    Random::InitState(StateGiving(~0ULL));
    EXPECT_EQ(Random::Range(5, 10), 9);
    Random::InitState(StateGiving(~0ULL));
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MAX - 1);
    Random::InitState(StateGiving(0));
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MIN);
}

TEST(Random, EmptyOrInvertedIntegerRangeGivesTheMinimum) {
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(3, -2), 3);
}

TEST(Random, FloatRangeReachesBothEndsExactly) {
    struct Case {
        float min, max;
    };
    for (Case c : {Case{0.0f, 1.0f}, Case{-180.0f, 180.0f}, Case{0.1f, 0.3f}, Case{1e-8f, 1.0f},
                   Case{0.049999997f, 0.34f},  // min + (max - min) * 1 rounds past max
                   Case{2.0f, -2.0f}}) {
        Random::InitState(StateGiving(0));
        EXPECT_EQ(Random::Range(c.min, c.max), c.min) << c.min << ".." << c.max;
        Random::InitState(StateGiving(~0ULL));
        EXPECT_EQ(Random::Range(c.min, c.max), c.max) << c.min << ".." << c.max;
    }
    Random::InitState(StateGiving(0));
    EXPECT_EQ(Random::Value(), 0.0f);
    Random::InitState(StateGiving(~0ULL));
    EXPECT_EQ(Random::Value(), 1.0f);
}

TEST(Random, FloatRangeStaysInside) {
    Random::InitState(99);
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Range(0.049999997f, 0.34f);
        ASSERT_GE(v, 0.049999997f);
        ASSERT_LE(v, 0.34f);
    }
}

}  // namespace
