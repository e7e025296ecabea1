// MoneyMath: the arithmetic every money value goes through. Money is a signed 32-bit int that
// is saved as one, so a sum or difference that would leave the int range stops at its edge,
// and an amount worked out in float is truncated toward zero and held to the range (NaN
// reads as 0) rather than converted with undefined behaviour.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

class MoneyMath {
public:
    // a + b held to the int range.
    static int Add(int a, int b) { return Clamp(static_cast<std::int64_t>(a) + b); }
    // a - b held to the int range.
    static int Subtract(int a, int b) { return Clamp(static_cast<std::int64_t>(a) - b); }
    // a - b, never below 0.
    static int SubtractToZero(int a, int b) {
        return Clamp(std::max<std::int64_t>(0, static_cast<std::int64_t>(a) - b));
    }
    // Truncates toward zero like a plain conversion, but stops at the int range.
    static int FromFloat(float value) {
        if (std::isnan(value)) return 0;
        if (value >= IntLimit) return INT_MAX;
        if (value <= -IntLimit) return INT_MIN;
        return static_cast<int>(value);
    }

private:
    // 2^31, the first float past the int maximum.
    static constexpr float IntLimit = 2147483648.0f;

    static int Clamp(std::int64_t value) {
        return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
    }
};
