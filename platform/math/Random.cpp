#include "platform/math/Random.h"

#include <algorithm>

// splitmix64: tiny, fast, full period, and good enough for game randomness.
std::uint64_t Random::NextBits() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

void Random::InitState(std::uint64_t seed) {
    state = seed;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the bias below 2^-32 for any span a game uses.
    auto r = static_cast<std::uint64_t>((static_cast<unsigned __int128>(NextBits()) * span) >> 64);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(r));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both ends can come up.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    float v = Value();
    // min + (max - min) * 1 can round past max; the ends are returned as given.
    if (v >= 1.0f) return maxInclusive;
    float r = minInclusive + (maxInclusive - minInclusive) * v;
    float lo = std::min(minInclusive, maxInclusive), hi = std::max(minInclusive, maxInclusive);
    return std::clamp(r, lo, hi);
}
