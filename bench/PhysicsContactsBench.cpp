// The contact pass with N bodies: half of them dynamic balls resting on a ground, half
// kinematic ones moved by code in and out of a trigger zone, so contacts begin and end
// every frame. Every ball and the ground listen. "allocs" per step stays 0 once warm;
// "told" is the contacts told per step. With listeners=0 the same scene has no receivers,
// which is what the shipped game's steps look like: the pass must cost nothing there.
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactReceiver.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {

class CountingReceiver : public ContactReceiver {
public:
    static inline long told = 0;
    void OnCollisionEnter(const Collision&) override { ++told; }
    void OnTriggerEnter(Collider&) override { ++told; }
};

void BM_PhysicsContacts(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    const bool listeners = state.range(1) != 0;
    Scene scene("contacts");
    SceneObject* ground = scene.CreateObject("Ground");
    ground->transform().localPosition = {0.0f, -0.5f, 0.0f};
    ground->AddBehaviour<BoxCollider>()->size = {1000.0f, 1.0f, 10.0f};
    if (listeners) ground->AddBehaviour<CountingReceiver>();
    SceneObject* zone = scene.CreateObject("Zone");
    zone->transform().localPosition = {0.0f, 5.0f, 0.0f};
    auto* trigger = zone->AddBehaviour<BoxCollider>();
    trigger->size = {1000.0f, 2.0f, 2.0f};
    trigger->isTrigger = true;
    if (listeners) zone->AddBehaviour<CountingReceiver>();
    std::vector<Transform*> carried;
    for (int i = 0; i < bodies; ++i) {
        SceneObject* ball = scene.CreateObject("Ball");
        const bool kinematic = i % 2 == 1;
        ball->transform().localPosition = {2.0f * static_cast<float>(i) - 500.0f,
                                           kinematic ? 5.0f : 0.5f, 0.0f};
        ball->AddBehaviour<SphereCollider>();
        ball->AddBehaviour<Rigidbody>()->isKinematic = kinematic;
        if (listeners) ball->AddBehaviour<CountingReceiver>();
        if (kinematic) carried.push_back(&ball->transform());
    }
    const float dt = 1.0f / 60.0f;
    auto frame = [&](int n) {
        // Every other frame the carried balls leave the zone, then come back.
        const float z = n % 2 ? 3.0f : 0.0f;
        for (Transform* t : carried) t->localPosition.z = z;
        Physics::Step(scene, dt);
    };
    for (int i = 0; i < 10; ++i) frame(i);
    CountingReceiver::told = 0;
    int n = 0;
    const auto before = AllocationCounter::Count();
    for (auto _ : state) frame(n++);
    AllocationCounter::Report(state, before);
    state.counters["told"] = benchmark::Counter(static_cast<double>(CountingReceiver::told) / n);
}
BENCHMARK(BM_PhysicsContacts)
    ->ArgNames({"bodies", "listeners"})
    ->Args({10, 1})
    ->Args({100, 1})
    ->Args({100, 0});

}  // namespace
