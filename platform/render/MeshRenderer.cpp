// MeshRenderer: bounds of the shape's local box under the object's transform.
#include "platform/render/MeshRenderer.h"

#include "platform/scene/Transform.h"

Bounds MeshRenderer::WorldBounds() const {
    glm::vec3 half = size * 0.5f;
    if (shape == Shape::Plane) half.y = 0.0f;
    const Transform* t = transform();
    if (!t) return Bounds(offset, half * 2.0f);
    return Bounds::Transformed(t->LocalToWorldMatrix(), offset - half, offset + half);
}
