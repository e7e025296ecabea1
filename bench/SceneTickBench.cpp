// One engine tick: over a made-up scene of a few hundred objects with behaviours, routines
// and phase hooks, and over the shipped game scene with its systems running. In steady
// state a tick must not allocate ("allocs" per tick stays 0, slab allocations included).
#include <memory>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BootedGameScene.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsContacts.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

namespace {

class Spinner : public Behaviour {
public:
    float angle = 0.0f;
    void Update() override {
        angle += Time::DeltaTime();
        transform()->localPosition.x = angle;
    }
};

Routine Pulse(Transform* t) {
    for (;;) {
        t->localScale.y += Time::DeltaTime();
        co_await NextFrame{};
    }
}

void BM_EngineTick(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    engine.SetSceneFactory([count](Engine& e, const std::string& name) {
        auto scene = std::make_unique<Scene>(name, &e);
        Transform* parent = nullptr;
        for (int i = 0; i < count; ++i) {
            // Shallow trees of four, a tenth of them switched off like pooled objects.
            SceneObject* o = scene->CreateObject("object", i % 4 == 0 ? nullptr : parent);
            if (i % 4 == 0) parent = &o->transform();
            Spinner* s = o->AddBehaviour<Spinner>();
            if (i % 15 == 0) s->StartRoutine(Pulse(s->transform()));
            if (i % 10 == 9) o->SetActive(false);
        }
        return scene;
    });
    engine.LoadSceneNow("bench");
    float sink = 0.0f;
    for (auto phase : {EnginePhase::Input, EnginePhase::Animation, EnginePhase::Physics,
                       EnginePhase::UILayout, EnginePhase::Render})
        engine.AddPhase(phase, [&sink](Scene&, float dt) { sink += dt; });
    engine.RunHeadless(3);  // past the first frame's Starts

    const auto before = AllocationCounter::Count();
    for (auto _ : state) engine.Tick(1.0f / 60.0f);
    benchmark::DoNotOptimize(sink);
    AllocationCounter::Report(state, before);
}
BENCHMARK(BM_EngineTick)->ArgName("objects")->Arg(300);

// The shipped game scene booted, then held steady past the frames in which the first
// systems' work settles: what one frame of the real game costs the engine.
struct ShippedScene {
    ShippedScene() {
        if (scene.Booted()) scene.engine->RunHeadless(120);
    }
    bench::BootedGameScene scene;
    Engine& engine = *scene.engine;
    bool booted = scene.Booted();
};

void BM_ShippedSceneTick(benchmark::State& state) {
    ShippedScene game;
    if (!game.booted) {
        state.SkipWithError("the game scene did not boot");
        return;
    }
    const auto before = AllocationCounter::Count();
    for (auto _ : state) game.engine.Tick(1.0f / 60.0f);
    AllocationCounter::Report(state, before);
    const Scene& scene = *game.engine.scene();
    std::size_t behaviours = 0;
    for (const auto& object : scene.Objects()) behaviours += object->Behaviours().size();
    state.counters["objects"] = static_cast<double>(scene.Objects().size());
    state.counters["behaviours"] = static_cast<double>(behaviours);
    state.counters["rects"] =
        static_cast<double>(scene.Tracked<RectTransform>(Scene::Tracking::AllObjects).size());
    state.counters["animators"] =
        static_cast<double>(scene.Tracked<Animator>(Scene::Tracking::ActiveObjects).size());
    state.counters["colliders"] =
        static_cast<double>(scene.Tracked<Collider>(Scene::Tracking::ActiveObjects).size());
}
BENCHMARK(BM_ShippedSceneTick);

// The engine's own phases of the same frame, one at a time, without the game's behaviours.
void BM_ShippedScenePhase(benchmark::State& state) {
    ShippedScene game;
    if (!game.booted) {
        state.SkipWithError("the game scene did not boot");
        return;
    }
    Scene& scene = *game.engine.scene();
    const float dt = 1.0f / 60.0f;
    const auto before = AllocationCounter::Count();
    switch (state.range(0)) {
        case 0:
            state.SetLabel("animation");
            for (auto _ : state) Animator::UpdateAll(scene, dt);
            break;
        case 1:
            state.SetLabel("physics");
            for (auto _ : state) Physics::Step(scene, dt);
            break;
        case 2:
            // The contact pass alone: the game has no receivers, so it should cost nothing.
            state.SetLabel("contacts");
            for (auto _ : state) PhysicsContacts::Report(scene);
            break;
        default:
            state.SetLabel("ui layout");
            for (auto _ : state) UILayout::Run(scene);
            break;
    }
    AllocationCounter::Report(state, before);
}
BENCHMARK(BM_ShippedScenePhase)->ArgName("phase")->DenseRange(0, 3);

}  // namespace
