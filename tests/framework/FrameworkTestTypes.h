// Small components and groups for the framework's tests, and a fixture that registers
// them (ECSDefinition is process-wide, so every test starts from a fresh registry).
#pragma once

#include <memory>
#include <utility>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "framework/ComponentGroupOf.h"
#include "framework/ECSDefinition.h"
#include "framework/Entity.h"
#include "framework/EntityComponent.h"
#include "framework/IComponent.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace fwtest {

struct Position : Corvel::IComponent {
    float x = 0.0f;
    template <class V>
    void Fields(V& v) {
        v("x", x);
    }
};
struct Velocity : Corvel::IComponent {
    float speed = 0.0f;
    template <class V>
    void Fields(V& v) {
        v("speed", speed);
    }
};
struct Health : Corvel::IComponent {
    int hp = 0;
    template <class V>
    void Fields(V& v) {
        v("hp", hp);
    }
};
// Never registered.
struct Stray : Corvel::IComponent {};

class PositionGroup : public Corvel::ComponentGroupOf<PositionGroup, Position> {};
class MoverGroup : public Corvel::ComponentGroupOf<MoverGroup, Position, Velocity> {};
class HealthGroup : public Corvel::ComponentGroupOf<HealthGroup, Health> {};
// Never registered.
class StrayGroup : public Corvel::ComponentGroupOf<StrayGroup, Position> {};

using Components = Corvel::ComponentList<Position, Velocity, Health>;
using Groups = Corvel::GroupList<PositionGroup, MoverGroup, HealthGroup>;

// Registers the test types; entities are made on objects of a scene of its own.
class FrameworkTest : public ::testing::Test {
protected:
    // In the constructor, so that fixture members may be built on the registry.
    FrameworkTest() {
        Corvel::ECSDefinitionReset::Run();
        Corvel::ECSDefinition::Init<Components, Groups>();
    }
    ~FrameworkTest() override { Corvel::ECSDefinitionReset::Run(); }

    // A scene object at `position` with an EntityComponent holding new Cs, and its entity.
    template <class... Cs>
    Corvel::Entity* Spawn(glm::vec3 position = glm::vec3(0.0f)) {
        SceneObject* object = scene.CreateObject("entity");
        object->transform().SetPosition(position);
        auto* authored = object->AddBehaviour<Corvel::EntityComponent>();
        (authored->components.push_back(std::make_unique<Cs>()), ...);
        return authored->ToEntity();
    }

    Scene scene{"framework test"};
};

}  // namespace fwtest
