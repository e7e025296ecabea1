// Objects kept across scene loads: a marked root moves into the next scene with its
// children, behaviours and routines, keeps its identity and its lifecycle (nothing wakes or
// starts twice), and the new scene's lists see it; marks that cannot hold are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "tests/platform/scene/RecordingBehaviour.h"

namespace {

class KeepAcrossLoads : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        // Every scene holds one root named after it with a recording behaviour; "missing"
        // does not exist.
        engine.SetSceneFactory(
            [this](Engine& e, const std::string& name) -> std::unique_ptr<Scene> {
                if (name == "missing") return nullptr;
                auto scene = std::make_unique<Scene>(name, &e);
                scene->CreateObject(name)->AddBehaviour(
                    std::make_unique<RecordingBehaviour>(log, name));
                return scene;
            });
    }
    void TearDown() override { Time::Reset(); }

    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    EventLog log;
    Engine engine;
};

TEST_F(KeepAcrossLoads, AKeptTreeMovesIntoEachNewSceneAndGoesOnWhereItWas) {
    ASSERT_TRUE(engine.LoadSceneNow("first"));
    Scene* first = engine.scene();
    SceneObject* root = first->CreateObject("Services");
    SceneObject* child = first->CreateObject("Child", &root->transform());
    auto* kept = static_cast<RecordingBehaviour*>(
        root->AddBehaviour(std::make_unique<RecordingBehaviour>(log, "kept")));
    auto* below = static_cast<RecordingBehaviour*>(
        child->AddBehaviour(std::make_unique<RecordingBehaviour>(log, "below")));
    int steps = 0;
    kept->StartRoutine([](int& steps) -> Routine {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }(steps));
    ASSERT_TRUE(root->KeepAcrossLoads());
    engine.Tick(0.1f);
    ASSERT_EQ(Count("kept.Start"), 1);
    const int stepsBefore = steps;

    for (const char* next : {"second", "third"}) {
        SCOPED_TRACE(next);
        engine.RequestLoadScene(next);
        engine.Tick(0.1f);  // the load happens at the end of this tick
        Scene* scene = engine.scene();
        ASSERT_EQ(scene->name, next);
        // The same objects, now of the new scene, behind its own; the old scene's are gone.
        ASSERT_EQ(scene->Objects().size(), 3u);
        EXPECT_EQ(scene->Objects()[0]->name, next);
        EXPECT_EQ(scene->Find("Services"), root);
        EXPECT_EQ(scene->Find("Services/Child"), child);
        EXPECT_EQ(root->scene(), scene);
        EXPECT_EQ(child->scene(), scene);
        EXPECT_EQ(child->transform().parent(), &root->transform());
        EXPECT_EQ(scene->Objects()[2]->IndexInScene(), 2u);
        // What the engine's facilities walk sees them, in scene order.
        const auto& tracked = scene->Tracked<RecordingBehaviour>(Scene::Tracking::ActiveObjects);
        ASSERT_EQ(tracked.size(), 3u);
        EXPECT_EQ(tracked[1], kept);
        EXPECT_EQ(tracked[2], below);

        log.clear();
        const int stepsAtLoad = steps;
        engine.Tick(0.1f);
        // Updated and stepped on as before; never woken, enabled or started again.
        EXPECT_EQ(Count("kept.Update"), 1);
        EXPECT_EQ(Count("below.Update"), 1);
        EXPECT_EQ(Count(std::string(next) + ".Start"), 1);
        EXPECT_EQ(Count("kept.Awake") + Count("kept.OnEnable") + Count("kept.Start"), 0);
        EXPECT_EQ(steps, stepsAtLoad + 1);
        EXPECT_EQ(scene->RunningRoutineCount(), 1);
    }
    EXPECT_GT(steps, stepsBefore);

    // Deactivating it in its new scene stops it there, as for any object of that scene.
    log.clear();
    root->SetActive(false);
    EXPECT_EQ(Count("kept.OnDisable"), 1);
    EXPECT_EQ(engine.scene()->RunningRoutineCount(), 0);
    EXPECT_TRUE(
        engine.scene()->Tracked<RecordingBehaviour>(Scene::Tracking::ActiveObjects).size() == 1u);
}

// Marked and loaded away in the frame it was made: it starts in the new scene, once.
TEST_F(KeepAcrossLoads, OneNotStartedYetStartsInTheNewScene) {
    ASSERT_TRUE(engine.LoadSceneNow("first"));
    engine.Tick(0.1f);
    SceneObject* root = engine.scene()->CreateObject("Late");
    root->AddBehaviour(std::make_unique<RecordingBehaviour>(log, "late"));
    root->KeepAcrossLoads();
    ASSERT_TRUE(engine.LoadSceneNow("second"));
    EXPECT_EQ(Count("late.Start"), 0);
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_EQ(Count("late.Awake"), 1);
    EXPECT_EQ(Count("late.Start"), 1);
    EXPECT_EQ(Count("late.Update"), 2);
}

TEST_F(KeepAcrossLoads, OnlyRootsOfALiveSceneCanBeKeptAndUnmarkedOnesGo) {
    ASSERT_TRUE(engine.LoadSceneNow("first"));
    Scene* first = engine.scene();
    SceneObject* root = first->CreateObject("Root");
    SceneObject* child = first->CreateObject("Child", &root->transform());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(child->KeepAcrossLoads());
    Scene templates("templates");
    templates.isTemplateStore = true;
    EXPECT_FALSE(templates.CreateObject("Template")->KeepAcrossLoads());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("\"Child\" is not a root"), std::string::npos) << said;
    EXPECT_NE(said.find("\"Template\" is a template"), std::string::npos) << said;
    EXPECT_FALSE(child->IsKeptAcrossLoads());
    EXPECT_FALSE(first->HasKeptObjects());

    ASSERT_TRUE(engine.LoadSceneNow("second"));
    EXPECT_EQ(engine.scene()->Objects().size(), 1u);
    EXPECT_EQ(engine.scene()->Find("Root"), nullptr);
}

// With no scene to go to, what was kept goes with the old scene, destroyed like the rest.
TEST_F(KeepAcrossLoads, ALoadThatFindsNoSceneTakesTheKeptObjectsWithIt) {
    struct Flag : Behaviour {
        bool* destroyed;
        explicit Flag(bool* d) : destroyed(d) {}
        ~Flag() override { *destroyed = true; }
    };
    bool destroyed = false;
    ASSERT_TRUE(engine.LoadSceneNow("first"));
    SceneObject* root = engine.scene()->CreateObject("Kept");
    root->AddBehaviour(std::make_unique<Flag>(&destroyed));
    root->KeepAcrossLoads();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine.LoadSceneNow("missing"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(engine.scene(), nullptr);
    EXPECT_TRUE(destroyed);
}

}  // namespace
