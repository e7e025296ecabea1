// Quaternion helpers. Angles cross the interface in degrees; everything inside is
// radians and unit quaternions.
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"

namespace {

glm::quat Normalised(glm::quat q) {
    float len = glm::length(q);
    return len > 0.0f ? q / len : Quaternion::Identity();
}

// Degrees into [0, 360). A hair below 360 is rounding noise around 0 (-1e-6 would
// otherwise read 359.999999), so it reads 0.
float Wrap360(float degrees) {
    float r = Mathf::Repeat(degrees, 360.0f);
    return (r == 0.0f || r > 360.0f - 1e-4f) ? 0.0f : r;  // also turns -0 into 0
}

// angleAxis without the sine and cosine for a turn of +0, the common case of an Euler
// turn about one or two axes; the same bits (-0 would give a zero of the other sign).
glm::quat AxisTurn(float radians, glm::vec3 axis) {
    if (radians == 0.0f && !std::signbit(radians)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(radians, axis);
}

}  // namespace

glm::quat Quaternion::Euler(glm::vec3 degrees) {
    glm::vec3 r = degrees * Mathf::Deg2Rad;
    glm::quat qx = AxisTurn(r.x, glm::vec3(1.0f, 0.0f, 0.0f));
    glm::quat qy = AxisTurn(r.y, glm::vec3(0.0f, 1.0f, 0.0f));
    glm::quat qz = AxisTurn(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;
}

glm::vec3 Quaternion::ToEuler(glm::quat rotation) {
    // With M = Ry * Rx * Rz: M(1,2) = -sin x, M(1,0) = cos x sin z, M(1,1) = cos x cos z,
    // M(0,2) = sin y cos x, M(2,2) = cos y cos x. glm's mat3 is indexed [column][row].
    glm::mat3 m = glm::mat3_cast(Normalised(rotation));
    float sinX = -m[2][1];
    float cosX = std::hypot(m[0][1], m[1][1]);
    float x = std::atan2(sinX, cosX);
    float y, z;
    if (cosX > 16.0f * std::numeric_limits<float>::epsilon()) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so z takes 0.
        x = sinX > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        z = 0.0f;
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return glm::vec3(Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg),
                     Wrap360(z * Mathf::Rad2Deg));
}

glm::quat Quaternion::AngleAxis(float degrees, glm::vec3 axis) {
    float len = glm::length(axis);
    if (!(len > 0.0f)) return Identity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, axis / len);
}

glm::quat Quaternion::LookRotation(glm::vec3 forward, glm::vec3 up) {
    float len = glm::length(forward);
    if (!(len > 0.0f)) return Identity();
    glm::vec3 z = forward / len;
    glm::vec3 x = glm::cross(up, z);
    float xLen = glm::length(x);
    if (!(xLen > 1e-6f * glm::length(up))) return FromToRotation(glm::vec3(0.0f, 0.0f, 1.0f), z);
    x /= xLen;
    glm::vec3 y = glm::cross(z, x);
    return Normalised(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat Quaternion::FromToRotation(glm::vec3 from, glm::vec3 to) {
    float fromLen = glm::length(from), toLen = glm::length(to);
    if (!(fromLen > 0.0f) || !(toLen > 0.0f)) return Identity();
    glm::vec3 a = from / fromLen, b = to / toLen;
    float d = glm::dot(a, b);
    if (d < -0.999999f) {
        // Opposite: half a turn about any axis at right angles to from.
        glm::vec3 axis = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), a);
        if (glm::length(axis) < 1e-3f) axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), a);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    glm::vec3 c = glm::cross(a, b);
    return Normalised(glm::quat(1.0f + d, c.x, c.y, c.z));
}

glm::quat Quaternion::Nlerp(glm::quat a, glm::quat b, float t) {
    t = Mathf::Clamp01(t);
    if (glm::dot(a, b) < 0.0f) b = -b;
    return Normalised(a * (1.0f - t) + b * t);
}

glm::quat Quaternion::Slerp(glm::quat a, glm::quat b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

glm::quat Quaternion::SlerpUnclamped(glm::quat a, glm::quat b, float t) {
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0.0f) {
        b = -b;
        cosTheta = -cosTheta;
    }
    // Nearly the same rotation: sin(theta) would divide by almost nothing.
    if (cosTheta > 0.9995f) return Normalised(a + (b - a) * t);
    float theta = std::acos(std::min(cosTheta, 1.0f));
    float s = std::sin(theta);
    return Normalised(a * (std::sin((1.0f - t) * theta) / s) + b * (std::sin(t * theta) / s));
}

float Quaternion::Angle(glm::quat a, glm::quat b) {
    // 2 atan2(|v|, |w|) of the relative rotation stays exact for tiny angles, where
    // acos of a dot product near 1 loses everything.
    glm::quat d = glm::conjugate(Normalised(a)) * Normalised(b);
    float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(v, std::fabs(d.w)) * Mathf::Rad2Deg;
}

glm::quat Quaternion::RotateTowards(glm::quat from, glm::quat to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}
