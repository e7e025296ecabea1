// The fade overlay's timing: the period is tested before the frame time is added, so a
// fade lasts at least one frame and a period of 0 ends on the second frame.
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/FadeLayer.h"

namespace {

class FadeLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        auto* object = scene.CreateObject("Fade");
        group = object->AddBehaviour<CanvasGroup>();
        fade = object->AddBehaviour<FadeLayer>();
        fade->canvasGroup = group;
    }
    void TearDown() override { Time::Reset(); }

    // Advances the routine one frame of `dt` at a time; the alphas seen after each step
    // and the number of steps until it ended.
    std::vector<float> Run(Routine routine, float dt, int limit = 100) {
        std::vector<float> alphas;
        Time::BeginFrame(dt);
        while (routine.Advance() && static_cast<int>(alphas.size()) < limit) {
            alphas.push_back(group->alpha);
            Time::BeginFrame(dt);
        }
        alphas.push_back(group->alpha);
        return alphas;
    }

    Scene scene{"FadeTest"};
    CanvasGroup* group = nullptr;
    FadeLayer* fade = nullptr;
};

TEST_F(FadeLayerTest, ForceOverlayCoversAtOnce) {
    group->alpha = 0.2f;
    fade->sceneObject()->SetActive(false);
    fade->ForceOverlay();
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(fade->sceneObject()->ActiveSelf());
}

TEST_F(FadeLayerTest, FadeInEndsInTheFirstFramePastThePeriodAndHidesTheLayer) {
    group->alpha = 1.0f;
    const auto alphas = Run(fade->FadeIn(0.25f), 0.1f);
    // t after each step: 0.1, 0.2, 0.3 (still tested as 0.2 <= 0.25), then 0.3 > 0.25 ends.
    ASSERT_EQ(alphas.size(), 4u);
    EXPECT_FLOAT_EQ(alphas[0], 1.0f - 0.1f / 0.25f);
    EXPECT_FLOAT_EQ(alphas[1], 1.0f - 0.2f / 0.25f);
    EXPECT_FLOAT_EQ(alphas[2], 0.0f);
    EXPECT_FLOAT_EQ(alphas[3], 0.0f);
    EXPECT_FALSE(fade->sceneObject()->ActiveSelf());
}

TEST_F(FadeLayerTest, APeriodOfZeroSetsTheTargetInTheFirstFrameAndEndsInTheNext) {
    group->alpha = 1.0f;
    const auto in = Run(fade->FadeIn(0.0f), 1.0f / 60.0f);
    EXPECT_EQ(in, (std::vector<float>{0.0f, 0.0f}));

    EXPECT_FALSE(fade->sceneObject()->ActiveSelf());
}

TEST_F(FadeLayerTest, AFadeStartsFromTheCurrentAlpha) {
    group->alpha = 0.5f;
    const auto alphas = Run(fade->FadeOut(0.2f), 0.1f);
    ASSERT_GE(alphas.size(), 2u);
    EXPECT_FLOAT_EQ(alphas[0], 0.5f + 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(alphas.back(), 1.0f);
}

}  // namespace
