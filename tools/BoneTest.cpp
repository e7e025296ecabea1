// BoneTest: without a bone both matrices stay the identity.
#include "tools/BoneTest.h"

#include "platform/scene/Transform.h"

glm::mat4 BoneTest::BoneFromHere() const {
    if (!bone) return glm::mat4(1.0f);
    return bone->WorldToLocalMatrix() * transform()->LocalToWorldMatrix();
}

void BoneTest::Start() {
    bindPose = BoneFromHere();
}

void BoneTest::Update() {
    pose = BoneFromHere();
}
