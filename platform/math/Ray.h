// Ray: an origin and a unit direction. Camera rays through a screen point and physics
// ray casts share it.
#pragma once

#include <glm/glm.hpp>

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalised; a zero direction stays zero and hits nothing.
    Ray(glm::vec3 origin, glm::vec3 dir) : origin(origin), direction(Normalised(dir)) {}

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

private:
    static glm::vec3 Normalised(glm::vec3 v) {
        float len = glm::length(v);
        return len > 0.0f ? v / len : glm::vec3(0.0f);
    }
};
