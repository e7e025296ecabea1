// Collider: what every shape shares.
#include "platform/physics/Collider.h"

#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

Rigidbody* Collider::AttachedRigidbody() const {
    // The walk starts at the collider's own object, so the nearest body up the chain wins.
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* body = t->sceneObject()->GetComponent<Rigidbody>()) return body;
    return nullptr;
}

Bounds Collider::WorldBoundsUnder(const glm::mat4&) const {
    return WorldBounds();
}

bool Collider::IsLive() const {
    // A collider without a scene object is not live; that test guards the call after it.
    return enabled && sceneObject() && sceneObject()->ActiveInHierarchy();
}
