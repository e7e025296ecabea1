// The baked meshes in the frame's picture: one batch per animation and clip, each instance
// with its start time and rate, and the shapes a playable baked mesh stands in for left out.
#include "platform/draw/AnimatedDrawList.h"

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/draw/DrawList.h"
#include "platform/render/AnimatedMeshRenderer.h"
#include "platform/render/BakedAnimation.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Shader.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace {

// A triangle of three vertices with one clip of `frames` rows per clip length given.
void Fill(BakedAnimation& animation, std::vector<float> lengths) {
    animation.vertexCount = 3;
    animation.triangles = {0, 1, 2};
    for (float length : lengths) {
        BakedClip clip;
        clip.name = "Clip";
        clip.length = length;
        clip.frames = 4;
        clip.speedParameter = "fishSpeed";
        clip.positions = AnimationTexture(4, 4);
        clip.normals = AnimationTexture(4, 4);
        animation.clips.push_back(std::move(clip));
    }
    animation.Prepare();
}

class AnimatedDrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Screen::SetResolution(540, 960);
        camera = scene.CreateObject("Camera")->AddBehaviour<Camera>();
        Fill(swim, {1.2f, 0.5f});
        Fill(flap, {2.0f});
    }
    void TearDown() override {
        Screen::Reset();
        Layers::Reset();
        Time::Reset();
    }
    // A baked renderer on its own object, with a shape below it as the model had.
    AnimatedMeshRenderer* Baked(BakedAnimation* animation, int clip, glm::vec3 at) {
        SceneObject* object = scene.CreateObject("Shadow");
        object->transform().localPosition = at;
        auto* r = object->AddBehaviour<AnimatedMeshRenderer>();
        r->animation = animation;
        r->clip = clip;
        scene.CreateObject("Shape", &object->transform())->AddBehaviour<MeshRenderer>()->shape =
            MeshRenderer::Shape::Sphere;
        return r;
    }
    std::size_t Spheres() const {
        return list.instances[static_cast<std::size_t>(MeshRenderer::Shape::Sphere)].size();
    }
    const AnimatedDrawList::Batch* BatchOf(const BakedAnimation* a, int clip) const {
        for (const auto& b : list.animated.batches)
            if (b.animation == a && b.clip == clip) return &b;
        return nullptr;
    }

    Scene scene{"draw"};
    Camera* camera = nullptr;
    BakedAnimation swim, flap;
    DrawList list;
};

TEST_F(AnimatedDrawListTest, CopiesOfOneClipAreOneDrawAndTheShapesBelowThemAreNotDrawnAgain) {
    for (int i = 0; i < 5; ++i) Baked(&swim, 0, {i * 2.0f, 0.0f, 0.0f});
    Baked(&swim, 1, {0.0f, 0.0f, 5.0f});
    Baked(&flap, 0, {0.0f, 0.0f, 9.0f});
    Baked(&swim, 0, {})->SetEnabled(false);                // its shape is drawn instead
    Baked(&swim, 7, {});                                   // no such clip: the shape shows
    Baked(&swim, 0, {})->sceneObject()->SetActive(false);  // neither
    list.Build(scene, camera, nullptr, 0.0f);

    ASSERT_NE(BatchOf(&swim, 0), nullptr);
    EXPECT_EQ(BatchOf(&swim, 0)->instances.size(), 5u);
    EXPECT_EQ(BatchOf(&swim, 1)->instances.size(), 1u);
    EXPECT_EQ(BatchOf(&flap, 0)->instances.size(), 1u);
    EXPECT_EQ(list.animated.DrawCalls(), 3);
    EXPECT_EQ(Spheres(), 2u);
    EXPECT_EQ(list.DrawCalls(), 4);  // three baked batches and the spheres
    EXPECT_EQ(glm::vec3(BatchOf(&swim, 0)->instances[3].model[3]), glm::vec3(6.0f, 0.0f, 0.0f));
}

TEST_F(AnimatedDrawListTest, EachInstancePlaysFromItsStartTimeAtItsAnimatorsSpeed) {
    AnimatedMeshRenderer* stamped = Baked(&swim, 0, {});
    AnimatedMeshRenderer* quick = Baked(&swim, 0, {});
    AnimatedMeshRenderer* plain = Baked(&swim, 0, {});
    MaterialPropertyBlock block;
    block.SetFloat(Shader::PropertyToID("_DT"), 4.5f);
    stamped->SetPropertyBlock(block);
    auto* animator = quick->sceneObject()->AddBehaviour<Animator>();
    animator->SetFloat("fishSpeed", 2.0f);
    animator->speed = 1.5f;
    plain->color = {0.5f, 0.5f, 0.5f, 1.0f};
    Time::BeginFrame(2.0f);
    list.Build(scene, camera, nullptr, 0.0f);

    const auto& batch = BatchOf(&swim, 0)->instances;
    ASSERT_EQ(batch.size(), 3u);
    EXPECT_EQ(list.animated.seconds, 2.0f);  // the level clock "_DT" is stamped from
    EXPECT_EQ(batch[0].play.x, 4.5f);
    EXPECT_EQ(batch[1].play.x, 0.0f);  // never stamped: from the level's start
    EXPECT_FLOAT_EQ(batch[0].play.y, 1.0f / 1.2f);
    EXPECT_FLOAT_EQ(batch[1].play.y, 1.5f * 2.0f / 1.2f);
    EXPECT_EQ(batch[2].color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(AnimatedDrawListTest, ASteadyFrameKeepsItsBatchesAndATurnedOffRendererGivesItsShapeBack) {
    AnimatedMeshRenderer* r = Baked(&swim, 0, {});
    list.Build(scene, camera, nullptr, 0.0f);
    const int rebuilds = list.Rebuilds();
    EXPECT_EQ(Spheres(), 0u);
    r->SetEnabled(false);
    list.Build(scene, camera, nullptr, 0.0f);
    EXPECT_EQ(list.Rebuilds(), rebuilds);
    EXPECT_EQ(Spheres(), 1u);
    EXPECT_EQ(list.animated.DrawCalls(), 0);
}

}  // namespace
