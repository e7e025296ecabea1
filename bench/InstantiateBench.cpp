// Instantiating a template of 20 scene objects whose EntityComponent holds 10 components,
// each referring to objects and transforms inside the template, so that every copy has
// its references moved to its own objects.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "framework/EntityComponent.h"
#include "framework/FrameworkTypes.h"
#include "framework/IComponent.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {

// Builds one template in its own store and times single copies of it into a separate scene.
// Template makes the object tree and fills its EntityComponent with LinkComponents, whose target
// and anchor point at objects of that same tree. The benchmark copies root again and again, swaps
// the scene for a new one untimed after 256 copies, and counts allocations around the copy alone.
struct LinkComponent : Corvel::IComponent {
    SceneObject* target = nullptr;
    Transform* anchor = nullptr;
    float weight = 1.0f;
    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("anchor", anchor);
        v("weight", weight);
    }
};

struct Template {
    Template() {
        Corvel::TypeRegistrar types;
        Corvel::RegisterFrameworkTypes(types);
        TypeRegistry::Register<LinkComponent>("LinkComponent");
        store.isTemplateStore = true;
        std::vector<SceneObject*> objects;
        objects.push_back(store.CreateObject("Root"));
        // Each object gets up to three children: (i - 1) / 3 puts parts 1 to 3 under the root, 4
        // to 6 under part 1, and part 19 under part 6.
        for (int i = 1; i < 20; ++i)
            objects.push_back(store.CreateObject(
                "Part", &objects[static_cast<std::size_t>((i - 1) / 3)]->transform()));
        auto* authored = objects[0]->AddBehaviour<Corvel::EntityComponent>();
        for (int i = 0; i < 10; ++i) {
            auto link = std::make_unique<LinkComponent>();
            // Targets run from object 19 down to 10 and anchors from 1 up to 10, so the links
            // reach every object but the root.
            link->target = objects[static_cast<std::size_t>(19 - i)];
            link->anchor = &objects[static_cast<std::size_t>(i + 1)]->transform();
            authored->components.push_back(std::move(link));
        }
        root = objects[0];
    }
    Scene store{"templates"};
    SceneObject* root = nullptr;
};

void BM_InstantiateTemplate(benchmark::State& state) {
    Template prefab;
    auto scene = std::make_unique<Scene>("level");
    int inScene = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        if (inScene == 256) {  // a fresh scene now and then, so memory stays bounded
            state.PauseTiming();
            scene = std::make_unique<Scene>("level");
            inScene = 0;
            state.ResumeTiming();
        }
        // Counted around each copy and not around the loop, which would add the allocations of
        // making fresh scenes.
        const auto before = AllocationCounter::Count();
        SceneObject* copy = Instantiate(*prefab.root, *scene);
        allocations += AllocationCounter::Count() - before;
        benchmark::DoNotOptimize(copy);
        ++inScene;
    }
    state.counters["allocs"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["per_instantiate"] = benchmark::Counter(
        1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantiateTemplate);

}  // namespace
