// Collision: the other side's object, through its collider.
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"

SceneObject* Collision::sceneObject() const {
    return collider ? collider->sceneObject() : nullptr;
}
