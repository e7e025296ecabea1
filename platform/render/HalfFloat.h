// HalfFloat: IEEE 754 binary16 <-> float, as baked animation textures store their texels.
// Float to half rounds to nearest, ties to even; overflow becomes infinity, NaN stays NaN.
// Every half converts to a float and back to the same bits.
#pragma once

#include <cstdint>
#include <cstring>

class HalfFloat {
public:
    static std::uint16_t FromFloat(float value) {
        std::uint32_t f;
        std::memcpy(&f, &value, sizeof f);
        const std::uint32_t sign = (f >> 16) & 0x8000u;
        const std::uint32_t exponent = (f >> 23) & 0xffu;
        std::uint32_t mantissa = f & 0x7fffffu;
        if (exponent == 0xffu)  // infinity or NaN (keeping a quiet bit for NaN)
            return static_cast<std::uint16_t>(sign | 0x7c00u | (mantissa ? 0x200u : 0u));
        const int e = static_cast<int>(exponent) - 127 + 15;
        if (e >= 31) return static_cast<std::uint16_t>(sign | 0x7c00u);
        if (e <= 0) {
            // Subnormal half (or zero): shift the full mantissa into place, rounding.
            if (e < -10) return static_cast<std::uint16_t>(sign);
            mantissa |= 0x800000u;
            const int shift = 14 - e;
            std::uint32_t half = mantissa >> shift;
            const std::uint32_t rest = mantissa & ((1u << shift) - 1u);
            const std::uint32_t halfway = 1u << (shift - 1);
            if (rest > halfway || (rest == halfway && (half & 1u))) ++half;
            return static_cast<std::uint16_t>(sign | half);
        }
        std::uint32_t half = (static_cast<std::uint32_t>(e) << 10) | (mantissa >> 13);
        const std::uint32_t rest = mantissa & 0x1fffu;
        if (rest > 0x1000u || (rest == 0x1000u && (half & 1u))) ++half;  // may carry to inf
        return static_cast<std::uint16_t>(sign | half);
    }

    static float ToFloat(std::uint16_t half) {
        const std::uint32_t sign = (static_cast<std::uint32_t>(half) & 0x8000u) << 16;
        std::uint32_t exponent = (half >> 10) & 0x1fu;
        std::uint32_t mantissa = half & 0x3ffu;
        std::uint32_t f;
        if (exponent == 0x1fu) {
            f = sign | 0x7f800000u | (mantissa << 13);
        } else if (exponent == 0) {
            if (mantissa == 0) {
                f = sign;
            } else {
                int e = -1;
                do {
                    ++e;
                    mantissa <<= 1;
                } while (!(mantissa & 0x400u));
                f = sign | (static_cast<std::uint32_t>(127 - 15 - e) << 23) |
                    ((mantissa & 0x3ffu) << 13);
            }
        } else {
            f = sign | ((exponent + 127 - 15) << 23) | (mantissa << 13);
        }
        float value;
        std::memcpy(&value, &f, sizeof value);
        return value;
    }

    // A float as it reads after a trip through a half.
    static float Round(float value) { return ToFloat(FromFloat(value)); }
};
