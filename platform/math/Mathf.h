// Mathf: the scalar helpers the game's tweens and timers lean on, with the exact
// meaning they rely on (Lerp clamps its factor, InverseLerp of an empty range is 0).
#pragma once

#include <cmath>
#include <limits>

#include <glm/glm.hpp>

class Mathf {
public:
    Mathf() = delete;

    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;

    // Tested against min first, so an inverted range gives min.
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * Clamp01(t); }

    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    // Steps current toward target by at most maxDelta without overshooting.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    static glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
        glm::vec3 toTarget = target - current;
        float distance = glm::length(toTarget);
        if (distance <= maxDelta || distance == 0.0f) return target;
        return current + toTarget / distance * maxDelta;
    }

    // Equal within a relative tolerance of 1e-6 (or a few denormals near zero).
    static bool Approximately(float a, float b) {
        float scale = std::fmax(std::fabs(a), std::fabs(b));
        return std::fabs(b - a) <
               std::fmax(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
    }

    // t wrapped into [0, length).
    static float Repeat(float t, float length) {
        float r = t - std::floor(t / length) * length;
        return r >= length ? 0.0f : r;
    }
};
