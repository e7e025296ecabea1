// Transform: the hierarchy links and the world <-> local arithmetic. Each level maps a
// point p to localPosition + localRotation * (localScale * p); world values chain those
// maps up the parents, and the inverse undoes them level by level, so no matrix is ever
// inverted (a zero scale maps back to 0 instead of to infinity).
#include "platform/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/Quaternion.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {

// Only an exact zero counts as zero; a tiny divisor still divides and can give a very large
// result.
float SafeDivide(float value, float by) {
    return by != 0.0f ? value / by : 0.0f;
}

glm::vec3 SafeDivide(glm::vec3 value, glm::vec3 by) {
    return glm::vec3(SafeDivide(value.x, by.x), SafeDivide(value.y, by.y),
                     SafeDivide(value.z, by.z));
}

// Products of quaternions drift from unit length through rounding, so results are rescaled here; a
// zero-length one becomes the identity instead of dividing by zero.
glm::quat Normalised(glm::quat q) {
    float len = glm::length(q);
    return len > 0.0f ? q / len : Quaternion::Identity();
}

}  // namespace

Transform* Transform::GetChild(int index) const {
    // The range check comes before the cast, since a negative index would turn into a huge
    // unsigned one.
    if (index < 0 || index >= ChildCount()) return nullptr;
    return childTransforms[static_cast<std::size_t>(index)];
}

// Walks down one name per step: "A/B" takes the child "A", cuts the path to "B", finds that below
// it and stops as no slash is left. Among siblings with the same name the first one wins, and
// there is no going back to try the others.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : at->childTransforms)
            if (child->owner->name == step) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
        if (path.empty()) return nullptr;  // "A/" names an empty last step
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    if (!ancestor) return false;
    for (const Transform* at = this; at; at = at->parentTransform)
        if (at == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Setting the same parent again keeps the object's place among its siblings.
    if (newParent == parentTransform) return;
    // IsChildOf is true for the transform itself too, so this one test refuses both self-parenting
    // and cycles; in a cycle the walks up the parents would never end.
    if (newParent && (newParent->IsChildOf(this) || newParent->owner->scene() != owner->scene()))
        return;

    // These are derived through the current parents, so they must be read before the links change.
    bool wasActive = owner->ActiveInHierarchy();
    glm::vec3 worldPosition = Position();
    glm::quat worldRotation = Rotation();
    glm::vec3 worldScale = LossyScale();

    if (parentTransform) {
        auto& siblings = parentTransform->childTransforms;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parentTransform = newParent;
    if (newParent) newParent->childTransforms.push_back(this);
    ++owner->scene()->hierarchyVersion;

    if (worldPositionStays) {
        if (newParent) {
            // This goes through the new parent's chain only, so it does not matter that the local
            // values are still the old ones.
            localPosition = newParent->InverseTransformPoint(worldPosition);
            localRotation = Normalised(glm::inverse(newParent->Rotation()) * worldRotation);
            // A zero parent scale cannot be undone: that axis keeps the world value.
            glm::vec3 parentScale = newParent->LossyScale();
            // A world scale of 6 under a parent scale of 2 becomes a local 3, which LossyScale
            // multiplies back to 6.
            for (int i = 0; i < 3; ++i)
                localScale[i] =
                    parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        } else {
            localPosition = worldPosition;
            localRotation = worldRotation;
            localScale = worldScale;
        }
    }

    // Comes last because it may run callbacks, which then see the finished links and local values.
    // An object whose own flag is off is inactive before and after, so nothing is refreshed.
    if (owner->ActiveInHierarchy() != wasActive) owner->RefreshTree();
}

glm::vec3 Transform::Position() const {
    return parentTransform ? parentTransform->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(glm::vec3 world) {
    localPosition = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
    return parentTransform ? Normalised(parentTransform->Rotation() * localRotation)
                           : localRotation;
}

// Solves parent rotation * local = world for the local rotation. A root stores the given
// quaternion as it is, without rescaling it.
void Transform::SetRotation(glm::quat world) {
    localRotation =
        parentTransform ? Normalised(glm::inverse(parentTransform->Rotation()) * world) : world;
}

// The order is free: each setter reads only the parent's chain and writes its own local value.
void Transform::SetPositionAndRotation(glm::vec3 world, glm::quat rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

glm::vec3 Transform::LossyScale() const {
    return parentTransform ? parentTransform->LossyScale() * localScale : localScale;
}

glm::vec3 Transform::EulerAngles() const {
    return Quaternion::ToEuler(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(Quaternion::Euler(degrees));
}

glm::vec3 Transform::LocalEulerAngles() const {
    return Quaternion::ToEuler(localRotation);
}

// Angles are not stored, only the quaternion, so reading them back may give an equivalent set: 370
// degrees about one axis reads as about 10.
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    localRotation = Quaternion::Euler(degrees);
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

glm::mat4 Transform::LocalMatrix() const {
    // Translation × rotation × scale, written out: the rotation's columns scaled, the
    // position as the last column. The same numbers as multiplying the three matrices,
    // without the two products colliders pay for on every bounds query.
    glm::mat4 local = glm::mat4_cast(localRotation);
    // The columns' fourth component is 0, so scaling a whole column leaves the bottom row intact.
    local[0] *= localScale.x;
    local[1] *= localScale.y;
    local[2] *= localScale.z;
    local[3] = glm::vec4(localPosition, 1.0f);
    return local;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    // The parent stands on the left, so a point passes through this level's map first and then
    // outwards to the root.
    return parentTransform ? parentTransform->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    glm::vec3 inverseScale = SafeDivide(glm::vec3(1.0f), localScale);
    // Read from right to left: the translation is undone first, then the rotation, then the scale,
    // the reverse of LocalMatrix. An axis of zero scale gets a factor of 0.
    glm::mat4 local = glm::scale(glm::mat4(1.0f), inverseScale) *
                      glm::mat4_cast(glm::inverse(localRotation)) *
                      glm::translate(glm::mat4(1.0f), -localPosition);
    // Here the parent stands on the right, as a world point must leave the outermost level first.
    return parentTransform ? local * parentTransform->WorldToLocalMatrix() : local;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    // Without rotation, a point at x = 3 with scale 2 and position 1 lands at 1 + 2 * 3 = 7 in the
    // parent's space.
    glm::vec3 inParent = localPosition + localRotation * (localScale * local);
    return parentTransform ? parentTransform->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    // The recursion runs before this level's own step, so the root is undone first. With the same
    // numbers, x = 7 gives (7 - 1) / 2 = 3.
    glm::vec3 inParent = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    return SafeDivide(glm::inverse(localRotation) * (inParent - localPosition), localScale);
}

glm::vec3 Transform::TransformDirection(glm::vec3 local) const {
    return Rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const {
    // Undoes TransformDirection; position and scale play no part, so a unit rotation keeps the
    // vector's length.
    return glm::inverse(Rotation()) * world;
}
