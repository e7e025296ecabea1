// One engine tick over a scene of a few hundred objects with behaviours, routines and
// phase hooks. In steady state a tick must not allocate ("allocs" per tick stays 0).
#include <memory>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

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

}  // namespace
