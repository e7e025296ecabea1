// Restarting and switching baked clips through the event hub, with the level clock driven
// by hand.
#include "framework/services/InstancingAnimationSystem.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ECSDefinition.h"
#include "framework/GameEvent.h"
#include "framework/MasterSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

// Raises the two animation events on a MasterSystem that runs only an InstancingAnimationSystem,
// and checks the renderers' property blocks and active flags. A restart writes the current level
// time into a renderer's _DT property; playing an index does the same for one renderer and
// switches the others' objects off. The clock is static and moves only through PlayFor, so the
// fixture resets it before and after each test.
class InstancingAnimationSystemTest : public ::testing::Test {
protected:
    InstancingAnimationSystemTest() {
        Time::Reset();
        Corvel::ECSDefinitionReset::Run();
        Corvel::ECSDefinition::Init<Corvel::ComponentList<>, Corvel::GroupList<>>();
        std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
        systems.push_back(std::make_unique<Corvel::InstancingAnimationSystem>());
        host = std::make_unique<Corvel::MasterSystem>(nullptr, std::move(systems));
        for (int i = 0; i < 3; ++i)
            renderers.push_back(scene.CreateObject("Clip")->AddBehaviour<MeshRenderer>());
    }
    ~InstancingAnimationSystemTest() override {
        host.reset();
        Corvel::ECSDefinitionReset::Run();
        Time::Reset();
    }
    static void PlayFor(float seconds) {
        // Advances in whole frames of 0.25 s, which a float holds exactly, so 2.5 s is ten frames
        // with no rounding error. A length that is not a multiple is rounded up: 1.1 would play
        // five frames, 1.25 s.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.25f) Time::BeginFrame(0.25f);
    }
    static float StartOf(const Renderer* r) { return r->PropertyBlock().GetFloat(dt); }

    static inline const int dt = Shader::PropertyToID("_DT");
    Scene scene{"Test"};
    std::vector<Renderer*> renderers;
    std::unique_ptr<Corvel::MasterSystem> host;
};

TEST_F(InstancingAnimationSystemTest, RestartStampsTheLevelTimeAndKeepsTheOtherProperties) {
    const int color = Shader::PropertyToID("_Color");
    MaterialPropertyBlock block;
    block.SetColor(color, {0.5f, 0.25f, 1.0f, 1.0f});
    // The colour is on the renderer before the restart, so the system has to add its stamp to the
    // existing block rather than replace it.
    renderers[0]->SetPropertyBlock(block);
    PlayFor(2.5f);
    host->gameEvent->onUpdateInstancingDeltaTime.Raise(renderers[0]);
    EXPECT_FLOAT_EQ(StartOf(renderers[0]), 2.5f);
    EXPECT_EQ(renderers[0]->PropertyBlock().GetColor(color), glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
    // The block the system reuses must not carry one renderer's values to another.
    host->gameEvent->onUpdateInstancingDeltaTime.Raise(renderers[1]);
    EXPECT_FALSE(renderers[1]->PropertyBlock().HasProperty(color));
    // The time is the scaled level time: a paused game does not move it.
    Time::timeScale = 0.0f;
    // Four more frames pass at scale 0, so the level time is still 2.5 and the new stamp equals
    // the old one.
    PlayFor(1.0f);
    host->gameEvent->onUpdateInstancingDeltaTime.Raise(renderers[1]);
    EXPECT_FLOAT_EQ(StartOf(renderers[1]), 2.5f);
    // A null renderer must be ignored; the test passes here simply by not crashing.
    host->gameEvent->onUpdateInstancingDeltaTime.Raise(nullptr);
}

TEST_F(InstancingAnimationSystemTest, PlayingOneIndexShowsOnlyThatRendererAndStampsOnlyIt) {
    PlayFor(1.0f);
    host->gameEvent->onUpdateInstancingDeltaTime.Raise(renderers[0]);
    PlayFor(2.0f);
    host->gameEvent->onPlayInstancingAnimation.Raise(renderers, 1);
    EXPECT_FALSE(renderers[0]->sceneObject()->ActiveSelf());
    EXPECT_TRUE(renderers[1]->sceneObject()->ActiveSelf());
    EXPECT_FALSE(renderers[2]->sceneObject()->ActiveSelf());
    // 1 s before the first stamp and 2 s after it make 3.
    EXPECT_FLOAT_EQ(StartOf(renderers[1]), 3.0f);
    EXPECT_FLOAT_EQ(StartOf(renderers[0]), 1.0f);  // stale, as it was
    // This renderer was only hidden and never started, so it has no stamp at all.
    EXPECT_FALSE(renderers[2]->PropertyBlock().HasProperty(dt));
}

TEST_F(InstancingAnimationSystemTest, AnIndexOutsideTheListHidesThemAll) {
    // One below the range, the first index past three renderers, and one far beyond.
    for (int index : {-1, 3, 40}) {
        SCOPED_TRACE(index);
        // Shows one renderer first, so that each round has something to hide; otherwise the later
        // rounds would find everything off already.
        host->gameEvent->onPlayInstancingAnimation.Raise(renderers, 0);
        host->gameEvent->onPlayInstancingAnimation.Raise(renderers, index);
        for (Renderer* r : renderers) EXPECT_FALSE(r->sceneObject()->ActiveSelf());
    }
}

}  // namespace
