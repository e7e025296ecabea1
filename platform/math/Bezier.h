// Bezier: the quadratic curve every flight in the game follows (fish, hooks, coins),
// and the rule for its control point: the midpoint raised by a fixed height.
#pragma once

#include <glm/glm.hpp>

class Bezier {
public:
    Bezier() = delete;

    // (1 - t)^2 p0 + 2t(1 - t) control + t^2 p1; t is not clamped.
    static glm::vec3 Quadratic(glm::vec3 p0, glm::vec3 control, glm::vec3 p1, float t) {
        float u = 1.0f - t;
        return u * u * p0 + 2.0f * t * u * control + t * t * p1;
    }

    static glm::vec3 ControlPoint(glm::vec3 start, glm::vec3 end, float height) {
        return (start + end) * 0.5f + glm::vec3(0.0f, height, 0.0f);
    }
};
