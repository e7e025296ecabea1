// Camera: the projection is written out by hand (tan of the half angle per unit depth)
// so the screen and world conversions are exact inverses of each other.
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"

namespace {
// Keeps a process-wide list of enabled cameras, from which Main picks when SetMain has chosen
// none, and converts between screen pixels, world points and matrices. OnEnable and OnDisable
// maintain the list, which holds plain pointers without owning them. The conversions share
// HalfExtentAtUnitDepth and the object's position and rotation; without a transform, camera space
// and world space are the same.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
Camera*& ExplicitMain() {
    static Camera* camera = nullptr;
    return camera;
}
void Forget(Camera* camera) {
    auto& live = LiveCameras();
    live.erase(std::remove(live.begin(), live.end(), camera), live.end());
}
constexpr float kMinDepth = 1e-6f;
}  // namespace

Camera::~Camera() {
    // Both the list and the explicit choice must drop the pointer, or Main could return a
    // destroyed camera.
    Forget(this);
    if (ExplicitMain() == this) ExplicitMain() = nullptr;
}

void Camera::OnEnable() {
    auto& live = LiveCameras();
    // Appending makes list order enable order, so a camera that is disabled and enabled again goes
    // behind the others in Main's search.
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void Camera::OnDisable() {
    Forget(this);
}

Camera* Camera::Main() {
    // An explicit choice wins even while that camera is disabled.
    if (Camera* chosen = ExplicitMain()) return chosen;
    for (Camera* c : LiveCameras())
        if (c->isMain && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::SetMain(Camera* camera) {
    ExplicitMain() = camera;
}

int Camera::PixelWidth() const {
    return Screen::width;
}
int Camera::PixelHeight() const {
    return Screen::height;
}
float Camera::Aspect() const {
    return static_cast<float>(std::max(PixelWidth(), 1)) /
           static_cast<float>(std::max(PixelHeight(), 1));
}

glm::vec2 Camera::HalfExtentAtUnitDepth() const {
    float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
    // The clamp keeps the tangent finite and above zero, as WorldToScreenPoint divides by it. At
    // 60 degrees h is about 0.577, and a 1080 by 1920 screen gives a half width of about 0.325.
    float h = std::tan(glm::radians(fov) * 0.5f);
    return {h * Aspect(), h};
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform* t = transform();
    if (!t) return glm::mat4(1.0f);
    // For a unit quaternion the conjugate is the inverse rotation; it applies after the
    // translation has moved the camera to the origin.
    glm::mat4 rotation = glm::mat4_cast(glm::conjugate(t->Rotation()));
    return rotation * glm::translate(glm::mat4(1.0f), -t->Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
    // Left-handed to match +z forward, with depth mapped to -1..1; the field of view is clamped as
    // in HalfExtentAtUnitDepth so drawing and picking agree.
    return glm::perspectiveLH_NO(glm::radians(fov), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 p) const {
    // On a 1080 by 1920 screen at 60 degrees, pixel (540, 1440) at depth 10 gives ndc (0, 0.5) and
    // a local point of about (0, 2.89, 10).
    glm::vec2 ndc{2.0f * p.x / static_cast<float>(std::max(PixelWidth(), 1)) - 1.0f,
                  2.0f * p.y / static_cast<float>(std::max(PixelHeight(), 1)) - 1.0f};
    glm::vec2 half = HalfExtentAtUnitDepth();
    glm::vec3 local{ndc.x * half.x * p.z, ndc.y * half.y * p.z, p.z};
    const Transform* t = transform();
    if (!t) return local;
    return t->Position() + t->Rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const Transform* t = transform();
    glm::vec3 local = t ? glm::conjugate(t->Rotation()) * (world - t->Position()) : world;
    // A point in the camera's plane has no projection; nudge it so the result stays finite.
    float depth = std::fabs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
    glm::vec2 half = HalfExtentAtUnitDepth();
    glm::vec2 ndc{local.x / (depth * half.x), local.y / (depth * half.y)};
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(PixelWidth()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(PixelHeight()), local.z};
}

Ray Camera::ScreenPointToRay(glm::vec3 p) const {
    glm::vec3 nearPoint = ScreenToWorldPoint({p.x, p.y, nearClipPlane});
    // One unit deeper through the same pixel, so the difference points forward whatever the near
    // plane is.
    glm::vec3 farPoint = ScreenToWorldPoint({p.x, p.y, nearClipPlane + 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}
