// TopdownCharacterMovementSystem with N walkers, three rays each, in a yard of walls on
// the avoid layer: about half walk free, half push against a wall and only turn. Their
// inputs swing round every frame so the turns never settle. "allocs" per frame stays 0.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "framework/ComponentList.h"
#include "framework/ECSDefinition.h"
#include "framework/EntityComponent.h"
#include "framework/GameEvent.h"
#include "framework/GroupList.h"
#include "framework/MasterSystem.h"
#include "framework/services/TopDownCharacterGroup.h"
#include "framework/services/TopDownCharacterMovementComponent.h"
#include "framework/services/TopdownCharacterMovementSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

using Corvel::TopDownCharacterMovementComponent;

void BM_TopdownMovement(benchmark::State& state) {
    const int walkers = static_cast<int>(state.range(0));
    Corvel::ECSDefinitionReset::Run();
    Corvel::ECSDefinition::Init<Corvel::ComponentList<TopDownCharacterMovementComponent>,
                                Corvel::GroupList<Corvel::TopDownCharacterGroup>>();
    const int wallLayer = Layers::Define("Wall");
    Scene scene("yard");
    {
        std::vector<std::unique_ptr<Corvel::AGameSystem>> systems;
        systems.push_back(std::make_unique<Corvel::TopdownCharacterMovementSystem>());
        Corvel::MasterSystem host(nullptr, std::move(systems));
        // A wall just ahead of every other walker's lane.
        std::vector<TopDownCharacterMovementComponent*> movements;
        for (int i = 0; i < walkers; ++i) {
            const float x = 3.0f * static_cast<float>(i);
            SceneObject* o = scene.CreateObject("Walker");
            o->transform().localPosition = {x, 0.0f, 0.0f};
            SceneObject* body = scene.CreateObject("Body", &o->transform());
            auto* authored = o->AddBehaviour<Corvel::EntityComponent>();
            auto m = std::make_unique<TopDownCharacterMovementComponent>();
            m->graphicRoot = &body->transform();
            m->speed = 0.5f;
            m->castRayNumbers = 3;
            m->avoidLayerMask = LayerMask::FromLayer(wallLayer);
            movements.push_back(m.get());
            authored->components.push_back(std::move(m));
            host.gameEvent->onSpawnedEntity.Raise(authored->ToEntity());
            if (i % 2 == 0) {
                SceneObject* wall = scene.CreateObject("Wall");
                wall->layer = wallLayer;
                wall->transform().localPosition = {x, 0.0f, 1.0f};
                wall->AddBehaviour<BoxCollider>()->size = {2.0f, 2.0f, 0.5f};
            }
        }
        const float dt = 1.0f / 60.0f;
        int frame = 0;
        auto step = [&] {
            // Toward +z, swinging by ±30 degrees: walled walkers stay blocked, free ones
            // wander a little and come back.
            const float a = 0.5f * std::sin(0.1f * static_cast<float>(frame++));
            for (auto* m : movements) m->movementInput = {std::sin(a), 0.0f, std::cos(a)};
            host.OnUpdate(dt);
        };
        for (int i = 0; i < 10; ++i) step();
        const auto before = AllocationCounter::Count();
        for (auto _ : state) step();
        AllocationCounter::Report(state, before);
    }
    Corvel::ECSDefinitionReset::Run();
    Layers::Reset();
}
BENCHMARK(BM_TopdownMovement)->ArgName("walkers")->Arg(10)->Arg(100);

}  // namespace
