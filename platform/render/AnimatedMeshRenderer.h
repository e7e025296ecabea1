// AnimatedMeshRenderer: draws a baked animation's mesh at its object, playing one clip on
// the GPU. The clip plays from the start time in the "_DT" property of its block (the
// level's first moment when unset), at the clip's speed times the animator's where the
// object has one, so copies with one animation and clip are drawn together in one call.
// Everything below its object that a MeshRenderer draws is part of the baked mesh, so a
// playable animated renderer stands in for those renderers.
#pragma once

#include <glm/glm.hpp>

#include "platform/render/BakedAnimation.h"
#include "platform/render/Renderer.h"

class AnimatedMeshRenderer : public Renderer {
public:
    BakedAnimation* animation = nullptr;
    int clip = 0;
    glm::vec4 color{1.0f};  // multiplies the mesh's colours

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("animation", animation);
        v("clip", clip);
        v("color", color);
    }

    bool Playable() const { return animation && animation->Playable(clip); }
    Bounds WorldBounds() const override;
};
