// BoneTest: a debugging aid that keeps the matrix from this object's space to a bone's,
// once at start (bindPose) and every frame (pose), to look at in a debugger. Nothing
// reads the values.
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

class BoneTest : public Behaviour {
public:
    Transform* bone = nullptr;
    glm::mat4 bindPose{1.0f};
    glm::mat4 pose{1.0f};

    template <class V>
    void Fields(V& v) {
        v("bone", bone);
    }

    void Start() override;

private:
    void Update() override;
    glm::mat4 BoneFromHere() const;
};
