// Random: the one seedable generator of the engine. The mapping from raw bits to
// ranges is ours, not the standard library's, so a seed gives the same game on every
// platform.
#pragma once

#include <cstdint>

class Random {
public:
    static void InitState(std::uint64_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();
    static std::uint64_t NextBits();

private:
    static inline std::uint64_t state = 0x853c49e6748fea9bULL;
};
