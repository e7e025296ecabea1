// AnimatedMeshRenderer: its bounds hold every pose of every clip.
#include "platform/render/AnimatedMeshRenderer.h"

#include "platform/scene/Transform.h"

Bounds AnimatedMeshRenderer::WorldBounds() const {
    const glm::mat4 m = transform()->LocalToWorldMatrix();
    if (!animation) return Bounds(glm::vec3(m[3]), glm::vec3(0.0f));
    const Bounds& local = animation->LocalBounds();
    return Bounds::Transformed(m, local.Min(), local.Max());
}
