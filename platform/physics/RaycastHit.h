// RaycastHit: what a physics ray cast reports about the nearest collider it met.
// A plain record handed around by value; the collider is a non-owning reference.
#pragma once

#include <glm/glm.hpp>

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};
