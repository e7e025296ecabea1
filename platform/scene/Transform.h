// Transform: where a scene object is. Local position, rotation and scale relative to
// the parent; world values are derived on demand by walking up the parents, which is
// cheap for the shallow trees a level has and never goes stale. Rotations and lossy
// scale ignore the skew a rotated child of a non-uniformly scaled parent would have;
// points go through the exact chain of scale, rotation and translation.
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject* sceneObject() const { return owner; }

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};  // w, x, y, z
    glm::vec3 localScale{1.0f};

    Transform* parent() const { return parentTransform; }
    const std::vector<Transform*>& children() const { return childTransforms; }
    int ChildCount() const { return static_cast<int>(childTransforms.size()); }
    Transform* GetChild(int index) const;
    // Child by relative path "A/B/C"; nullptr when any step is missing; itself for "".
    Transform* Find(std::string_view path) const;
    // A parent of nullptr makes the object a root of its scene. With worldPositionStays
    // the world position, rotation and (as far as possible) scale are kept. A parent that
    // is this transform, one of its descendants or in another scene is refused (nothing
    // changes). The object is appended as the new parent's last child; when its activity
    // in the hierarchy changes, its behaviours are enabled or disabled accordingly.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const;
    void SetRotation(glm::quat world);
    void SetPositionAndRotation(glm::vec3 world, glm::quat rotation);
    glm::vec3 LossyScale() const;
    glm::vec3 EulerAngles() const;  // degrees, each in [0, 360)
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Forward() const;  // +z
    glm::vec3 Right() const;    // +x
    glm::vec3 Up() const;       // +y

    glm::mat4 LocalToWorldMatrix() const;
    // Translation × rotation × scale of the local values: one step of LocalToWorldMatrix.
    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    // Directions are only rotated, never scaled.
    glm::vec3 TransformDirection(glm::vec3 local) const;
    glm::vec3 InverseTransformDirection(glm::vec3 world) const;

private:
    SceneObject* owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childTransforms;
};
