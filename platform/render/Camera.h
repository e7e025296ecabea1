// Camera: a perspective view of the scene from its scene object (looking along +z, y up)
// onto the whole screen. Screen points are pixels from the bottom-left corner with z the
// depth in world units along the camera's forward axis.
//
// The main camera is the one set with SetMain, or else the first enabled camera marked
// isMain among those that are live (enabled on an active object).
#pragma once

#include <glm/glm.hpp>

#include "platform/math/Ray.h"
#include "platform/scene/Behaviour.h"

class Camera : public Behaviour {
public:
    Camera() = default;
    Camera(const Camera& other) = default;
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool isMain = true;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    template <class V>
    void Fields(V& v) {
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("isMain", isMain);
        v("backgroundColor", backgroundColor);
    }

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // The ray from the near plane through the pixel, away from the camera.
    Ray ScreenPointToRay(glm::vec3 screenPoint) const;
    // The world point at depth screenPoint.z in front of the camera under the pixel.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint) const;
    // Pixel position and depth; points behind the camera get a negative depth.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

    // World to camera space (x right, y up, z forward), ignoring the object's scale.
    glm::mat4 WorldToCameraMatrix() const;
    // Camera space to clip space for a GL renderer.
    glm::mat4 ProjectionMatrix() const;

    static Camera* Main();
    // An explicit main camera; nullptr goes back to the isMain search.
    static void SetMain(Camera* camera);

    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 HalfExtentAtUnitDepth() const;
};
