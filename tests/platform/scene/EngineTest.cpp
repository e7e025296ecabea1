// The engine tick: the order of its phases, the hooks other parts plug in, scene loads
// that wait for the end of the frame, and Engine::Current.
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "tests/platform/scene/RecordingBehaviour.h"

namespace {

// Drives one Engine by hand, tick by tick, and judges it by an event log, captured pointers and
// the static clock. Recording behaviours and phase hooks write to the same log, so one vector
// comparison proves the order across both. A typical test installs a scene factory, loads a scene
// outside a tick, clears the log to drop the wake-up entries, and then ticks. The clock is shared
// by the whole process, so it is reset before and after each test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    // Declared before the engine so that it is destroyed after it: behaviours in the engine's
    // scene and the recording hooks refer to this log.
    EventLog log;
    Engine engine;

    // Scenes named anything hold one object with a recording behaviour named after the
    // scene; a scene named "missing" does not exist.
    void UseRecordingScenes() {
        // The lambda spells out its return type because its returns differ: a bare nullptr for
        // "missing" and a unique_ptr otherwise, from which no common type is deduced.
        engine.SetSceneFactory(
            [this](Engine& e, const std::string& name) -> std::unique_ptr<Scene> {
                if (name == "missing") return nullptr;
                auto scene = std::make_unique<Scene>(name, &e);
                scene->CreateObject("root")->AddBehaviour(
                    std::make_unique<RecordingBehaviour>(log, name));
                return scene;
            });
    }
    RecordingBehaviour* Recorder() {
        // Needs a loaded scene with at least one object. The pointer belongs to that scene, so
        // fetch it again after a load.
        return engine.scene()->Objects().front()->GetComponent<RecordingBehaviour>();
    }
    void RecordPhase(EnginePhase phase, const std::string& name) {
        // The name is captured by value because the hook outlives this call.
        engine.AddPhase(phase, [this, name](Scene&, float) { log.push_back(name); });
    }
};

TEST_F(EngineTest, OneTickRunsThePhasesInOrder) {
    UseRecordingScenes();
    ASSERT_TRUE(engine.LoadSceneNow("s"));
    // Added out of order on purpose: the phase decides, not the order of AddPhase.
    RecordPhase(EnginePhase::Render, "render");
    RecordPhase(EnginePhase::Physics, "physics");
    RecordPhase(EnginePhase::Input, "input");
    RecordPhase(EnginePhase::UILayout, "ui");
    RecordPhase(EnginePhase::Animation, "animation");
    RecordPhase(EnginePhase::Input, "input 2");
    RecordingBehaviour* b = Recorder();
    // Clears itself first, so that the second tick steps the running routine instead of starting
    // another.
    b->onUpdate = [](RecordingBehaviour& self) {
        self.onUpdate = nullptr;
        // The log goes in as a parameter, not a capture. Parameters are kept in the coroutine
        // frame, while captures live in the lambda object, which is gone before the routine
        // resumes.
        self.StartRoutine([](EventLog& log) -> Routine {
            log.push_back("routine 1");
            co_await NextFrame{};
            log.push_back("routine 2");
        }(*self.log));
    };
    log.clear();
    engine.Tick(0.1f);
    // Starts, updates and routines sit between the Input and Animation hooks, and the two Input
    // hooks keep the order in which they were added.
    EXPECT_EQ(log, (EventLog{"input", "input 2", "s.Start", "s.Update", "routine 1", "animation",
                             "physics", "ui", "render"}));
    log.clear();
    engine.Tick(0.1f);
    EXPECT_EQ(log, (EventLog{"input", "input 2", "s.Update", "routine 2", "animation", "physics",
                             "ui", "render"}));
}

TEST_F(EngineTest, HooksSeeTheRunningSceneAndTheScaledFrameTime) {
    UseRecordingScenes();
    engine.LoadSceneNow("s");
    Scene* seen = nullptr;
    // Neither -1 here nor -1 for the frame can come from the tick below, so a hook that does not
    // run fails the checks.
    float seenDt = -1.0f;
    long frameInHook = -1;
    engine.AddPhase(EnginePhase::Physics, [&](Scene& scene, float dt) {
        seen = &scene;
        seenDt = dt;
        frameInHook = Time::FrameCount();
    });
    // A real step of 0.2 at half speed must reach the hook as 0.1.
    Time::timeScale = 0.5f;
    engine.Tick(0.2f);
    EXPECT_EQ(seen, engine.scene());
    EXPECT_FLOAT_EQ(seenDt, 0.1f);
    EXPECT_EQ(frameInHook, 1) << "the clock moves before anything else";
}

TEST_F(EngineTest, HookAddedDuringATickIsSafe) {
    UseRecordingScenes();
    engine.LoadSceneNow("s");
    engine.AddPhase(EnginePhase::Input, [this](Scene&, float) {
        log.push_back("adder");
        // Forty additions would make a std::vector of hooks reallocate several times while one
        // hook is still running, which breaks a loop that holds iterators or references into it.
        for (int i = 0; i < 40; ++i) engine.AddPhase(EnginePhase::Render, [](Scene&, float) {});
    });
    log.clear();
    engine.Tick(0.1f);
    EXPECT_EQ(log.front(), "adder");
}

TEST_F(EngineTest, RequestedLoadHappensAfterTheWholeFrame) {
    UseRecordingScenes();
    engine.LoadSceneNow("first");
    RecordPhase(EnginePhase::Render, "render");
    // Set on the behaviour of "first" alone, so the second scene does not request a load again.
    Recorder()->onUpdate = [this](RecordingBehaviour&) {
        engine.RequestLoadScene("second");
        EXPECT_TRUE(engine.HasPendingLoad());
    };
    // Moves the clock well past zero, so that the zero expected after the load has to come from
    // the load itself.
    Time::BeginFrame(5.0f);
    log.clear();
    engine.Tick(0.1f);
    // The new scene wakes after the Render hook, but its Start waits for the next tick.
    EXPECT_EQ(log, (EventLog{"first.Start", "first.Update", "render", "second.Awake",
                             "second.OnEnable"}));
    ASSERT_NE(engine.scene(), nullptr);
    EXPECT_EQ(engine.scene()->name, "second");
    EXPECT_FALSE(engine.HasPendingLoad());
    EXPECT_EQ(Time::TimeSinceLevelLoad(), 0.0f);
    log.clear();
    engine.Tick(0.1f);
    // Hooks belong to the engine, not to the scene, so "render" is still called after the load.
    EXPECT_EQ(log, (EventLog{"second.Start", "second.Update", "render"}));
    EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.1f);
}

TEST_F(EngineTest, LoadSceneNowDuringATickWaitsForItsEnd) {
    UseRecordingScenes();
    engine.LoadSceneNow("first");
    Scene* during = nullptr;
    Recorder()->onUpdate = [&](RecordingBehaviour&) {
        // During a tick, true means that the load was accepted, not that it has happened.
        EXPECT_TRUE(engine.LoadSceneNow("second"));
        during = engine.scene();
    };
    // Kept for its address only; the tick replaces this scene.
    Scene* first = engine.scene();
    engine.Tick(0.1f);
    EXPECT_EQ(during, first) << "the scene never changes under a running behaviour";
    EXPECT_EQ(engine.scene()->name, "second");
}

TEST_F(EngineTest, LastRequestWins) {
    UseRecordingScenes();
    engine.LoadSceneNow("first");
    engine.RequestLoadScene("second");
    // A later request overwrites the waiting one instead of queueing behind it, so a single tick
    // ends in "third".
    engine.RequestLoadScene("third");
    engine.Tick(0.1f);
    EXPECT_EQ(engine.scene()->name, "third");
}

// Reports its destruction through a bool owned by the test, since the behaviour itself can no
// longer be asked. The bool must outlive the behaviour.
class DestructionFlag : public Behaviour {
public:
    explicit DestructionFlag(bool& flag) : flag(&flag) {}
    ~DestructionFlag() override { *flag = true; }
    bool* flag;
};

TEST_F(EngineTest, OldSceneIsDestroyedBeforeTheNewOneWakes) {
    bool oldGone = false;
    bool oldGoneWhenNewWoke = false;
    engine.SetSceneFactory([&](Engine& e, const std::string& name) {
        auto scene = std::make_unique<Scene>(name, &e);
        // Samples the flag on each factory call: false while "old" is built, then true for "new"
        // if the old scene went before the factory was called.
        oldGoneWhenNewWoke = oldGone;
        if (name == "old") scene->CreateObject("o")->AddBehaviour<DestructionFlag>(oldGone);
        return scene;
    });
    engine.LoadSceneNow("old");
    engine.LoadSceneNow("new");
    EXPECT_TRUE(oldGone);
    EXPECT_TRUE(oldGoneWhenNewWoke);
}

TEST_F(EngineTest, MissingSceneOrFactoryIsReportedAndTheEngineRunsOn) {
    EXPECT_FALSE(engine.LoadSceneNow("anything")) << "no factory yet";
    UseRecordingScenes();
    engine.LoadSceneNow("s");
    EXPECT_FALSE(engine.LoadSceneNow("missing"));
    // A failed load leaves no scene at all; the previous one is not kept as a fallback.
    EXPECT_EQ(engine.scene(), nullptr);
    bool hookRan = false;
    engine.AddPhase(EnginePhase::Render, [&](Scene&, float) { hookRan = true; });
    engine.Tick(0.1f);
    EXPECT_FALSE(hookRan) << "no scene, no scene phases";
    // The clock advances even without a scene. The loads above were made outside a tick and count
    // no frames.
    EXPECT_EQ(Time::FrameCount(), 1);
    engine.RequestLoadScene("s");
    engine.Tick(0.1f);
    ASSERT_NE(engine.scene(), nullptr);
    EXPECT_EQ(engine.scene()->name, "s");
}

TEST_F(EngineTest, CurrentIsTheTickingEngine) {
    Engine* inUpdate = nullptr;
    Engine* viaScene = nullptr;
    Engine* inFactory = nullptr;
    engine.SetSceneFactory([&](Engine&, const std::string& name) {
        // The factory sees the engine as current even though this load runs outside any tick.
        inFactory = Engine::Current();
        auto scene = std::make_unique<Scene>(name);  // no engine given: the engine adopts it
        scene->CreateObject("o")->AddBehaviour(std::make_unique<RecordingBehaviour>(log, "b"));
        return scene;
    });
    engine.LoadSceneNow("s");
    Recorder()->onUpdate = [&](RecordingBehaviour& self) {
        inUpdate = Engine::Current();
        viaScene = self.sceneObject()->scene()->engine();
    };
    // The load must have cleared the current engine again before the tick sets it.
    EXPECT_EQ(Engine::Current(), nullptr);
    engine.Tick(0.1f);
    EXPECT_EQ(inFactory, &engine);
    EXPECT_EQ(inUpdate, &engine);
    EXPECT_EQ(viaScene, &engine);
    EXPECT_EQ(Engine::Current(), nullptr);
}

TEST_F(EngineTest, RunHeadlessTicksAtTheGivenRate) {
    UseRecordingScenes();
    engine.LoadSceneNow("s");
    int updates = 0;
    Recorder()->onUpdate = [&](RecordingBehaviour&) { ++updates; };
    // With no step given, 30 frames must cover half a second, so the default step is 1/60 s. The
    // tolerance below allows for rounding over 30 float additions.
    engine.RunHeadless(30);
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(Time::FrameCount(), 30);
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.5f, 1e-4f);
    engine.RunHeadless(2, 0.25f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.25f);
}

TEST_F(EngineTest, ExceptionLeavesTheEngineUsable) {
    UseRecordingScenes();
    engine.LoadSceneNow("s");
    bool fail = true;
    // The flag is captured by reference, so the same callback can be made harmless for the second
    // tick.
    Recorder()->onUpdate = [&](RecordingBehaviour&) {
        if (fail) throw std::runtime_error("update failed");
    };
    EXPECT_THROW(engine.Tick(0.1f), std::runtime_error);
    // The ticking state must be undone while the exception unwinds; otherwise the next Tick would
    // be refused as a nested one.
    EXPECT_FALSE(engine.IsTicking());
    EXPECT_EQ(Engine::Current(), nullptr);
    fail = false;
    EXPECT_NO_THROW(engine.Tick(0.1f));
}

TEST_F(EngineTest, TickInsideATickIsRefused) {
    UseRecordingScenes();
    engine.LoadSceneNow("s");
    bool refused = false;
    Recorder()->onUpdate = [&](RecordingBehaviour&) {
        try {
            // Without the refusal this would run the same update again and recurse without end.
            engine.Tick(0.1f);
        } catch (const std::logic_error&) {
            refused = true;
        }
    };
    engine.Tick(0.1f);
    EXPECT_TRUE(refused);
    // The refused call must throw before it moves the clock, or the count would be 2.
    EXPECT_EQ(Time::FrameCount(), 1);
}

}  // namespace
