// The debugging behaviour keeps the matrix into its bone's space at start and every frame.
#include "tools/BoneTest.h"

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {

TEST(BoneTest, KeepsTheBindPoseFromStartAndFollowsTheBoneEveryFrame) {
    Scene scene("bones");
    SceneObject* bone = scene.CreateObject("Bone");
    bone->transform().localPosition = {1.0f, 0.0f, 0.0f};
    SceneObject* skin = scene.CreateObject("Skin");
    skin->transform().localPosition = {0.0f, 2.0f, 0.0f};
    auto* test = skin->AddBehaviour<BoneTest>();
    test->bone = &bone->transform();
    scene.RunStarts();
    scene.RunUpdates();
    // A point at the skin's origin is at (-1, 2, 0) in the bone's space.
    EXPECT_EQ(glm::vec3(test->bindPose[3]), glm::vec3(-1.0f, 2.0f, 0.0f));
    bone->transform().localPosition = {0.0f, 0.0f, 3.0f};
    scene.RunUpdates();
    EXPECT_EQ(glm::vec3(test->pose[3]), glm::vec3(0.0f, 2.0f, -3.0f));
    EXPECT_EQ(glm::vec3(test->bindPose[3]), glm::vec3(-1.0f, 2.0f, 0.0f));  // kept from start
}

}  // namespace
