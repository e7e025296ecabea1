// Quaternion: the rotation helpers whose meaning the game depends on, in the engine's
// convention (left-handed, y up, z forward, degrees). Euler angles apply z, then x,
// then y: Euler(x, y, z) = AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
// glm's own helpers use radians and other orders, so game code goes through these.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class Quaternion {
public:
    Quaternion() = delete;

    static glm::quat Identity() { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }
    static glm::quat Euler(glm::vec3 degrees);
    static glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
    // Euler angles of a rotation, each in [0, 360); x comes out in [0, 90] or [270, 360).
    static glm::vec3 ToEuler(glm::quat rotation);
    // Identity for a zero axis.
    static glm::quat AngleAxis(float degrees, glm::vec3 axis);
    // The rotation turning +z onto forward with +y as close to up as possible. Identity
    // for a zero forward; a forward parallel to up turns the shortest way from +z.
    static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));
    // The shortest rotation turning from onto to (identity when either is zero).
    static glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);

    // Normalised linear blend, t clamped to [0, 1], taking the short way round.
    static glm::quat Nlerp(glm::quat a, glm::quat b, float t);
    // Spherical blend, t clamped to [0, 1], taking the short way round.
    static glm::quat Slerp(glm::quat a, glm::quat b, float t);
    static glm::quat SlerpUnclamped(glm::quat a, glm::quat b, float t);
    // Angle in degrees between two rotations, in [0, 180].
    static float Angle(glm::quat a, glm::quat b);
    // Turns from toward to by at most maxDegreesDelta, never past to.
    static glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegreesDelta);
};
