// BenchWorld: a registry shaped like the game's (fifteen component types, ten groups) and
// entities made without scene objects, for the entity-component benchmarks. Components
// are allocated first, in the order they are later visited, as a level load does.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "framework/ComponentGroupOf.h"
#include "framework/ECSDefinition.h"
#include "framework/Entity.h"
#include "framework/IComponent.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace bench {

struct BodyComponent : Corvel::IComponent {
    float x = 0.0f;
};
struct SpeedComponent : Corvel::IComponent {
    float v = 1.0f;
};
template <int N>
struct FillerComponent : Corvel::IComponent {};

class BodyGroup : public Corvel::ComponentGroupOf<BodyGroup, BodyComponent> {};
class MoverGroup : public Corvel::ComponentGroupOf<MoverGroup, BodyComponent, SpeedComponent> {};
template <int N>
class FillerGroup : public Corvel::ComponentGroupOf<FillerGroup<N>, FillerComponent<N>> {};

using Components =
    Corvel::ComponentList<BodyComponent, SpeedComponent, FillerComponent<0>, FillerComponent<1>,
                          FillerComponent<2>, FillerComponent<3>, FillerComponent<4>,
                          FillerComponent<5>, FillerComponent<6>, FillerComponent<7>,
                          FillerComponent<8>, FillerComponent<9>, FillerComponent<10>,
                          FillerComponent<11>, FillerComponent<12>>;
using Groups = Corvel::GroupList<BodyGroup, MoverGroup, FillerGroup<0>, FillerGroup<1>,
                                 FillerGroup<2>, FillerGroup<3>, FillerGroup<4>, FillerGroup<5>,
                                 FillerGroup<6>, FillerGroup<7>>;

inline void InitRegistry() {
    Corvel::ECSDefinitionReset::Run();
    Corvel::ECSDefinition::Init<Components, Groups>();
}

// How the components of the entities lie in memory, both in creation order.
enum class Layout {
    Interleaved,  // body 0, speed 0, body 1, speed 1, ...: entity by entity
    ByType,       // every body, then every speed
};

// `count` entities, each with a body and a speed component.
struct BenchWorld {
    explicit BenchWorld(int count, Layout layout = Layout::Interleaved) {
        InitRegistry();
        bodies.reserve(static_cast<std::size_t>(count));
        speeds.reserve(static_cast<std::size_t>(count));
        if (layout == Layout::Interleaved) {
            for (int i = 0; i < count; ++i) {
                bodies.push_back(std::make_unique<BodyComponent>());
                speeds.push_back(std::make_unique<SpeedComponent>());
            }
        } else {
            for (int i = 0; i < count; ++i) bodies.push_back(std::make_unique<BodyComponent>());
            for (int i = 0; i < count; ++i) speeds.push_back(std::make_unique<SpeedComponent>());
        }
        entities.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            auto entity = std::make_unique<Corvel::Entity>();
            entity->AddComponent(bodies[static_cast<std::size_t>(i)].get());
            entity->AddComponent(speeds[static_cast<std::size_t>(i)].get());
            entities.push_back(std::move(entity));
        }
    }
    std::vector<std::unique_ptr<BodyComponent>> bodies;
    std::vector<std::unique_ptr<SpeedComponent>> speeds;
    std::vector<std::unique_ptr<Corvel::Entity>> entities;
};

}  // namespace bench
