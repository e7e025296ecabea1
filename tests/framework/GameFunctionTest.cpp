/*
 * Checks the default spawn functions of GameFunction, which copy a template object and, for a
 * prefab, build the entity of the copy. The fixture makes the template by hand in a store scene: a
 * fisherman with a rod as its child. The entity tests keep an InstantiateTarget on the level alive
 * while they spawn, and the copy lands in that scene. Spawning and announcing an entity are
 * separate steps.
 */
#include "framework/GameFunction.h"

#include <memory>

#include <gtest/gtest.h>

#include "FrameworkTestTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/MasterSystem.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/InstantiateTarget.h"
#include "tests/framework/ECSDefinitionReset.h"

namespace {

using Corvel::Entity;
using Corvel::EntityComponent;
using namespace fwtest;

// Points at another object of its template.
struct Anchor : Corvel::IComponent {
    SceneObject* target = nullptr;
    template <class V>
    void Fields(V& v) {
        // Naming the pointer as a field lets the copying code see it and turn it to the matching
        // object in the copy.
        v("target", target);
    }
};

// Not built on FrameworkTest, whose constructor already fills the registry: a second Init would be
// ignored and Anchor would stay unknown.
class GameFunctionTest : public ::testing::Test {
protected:
    GameFunctionTest() {
        Corvel::ECSDefinitionReset::Run();
        Corvel::ECSDefinition::Init<Corvel::ComponentList<Position, Anchor>,
                                    Corvel::GroupList<PositionGroup>>();
        Corvel::TypeRegistrar types;
        Corvel::RegisterFrameworkTypes(types);
        TypeRegistry::Register<Position>("Position");
        TypeRegistry::Register<Anchor>("Anchor");

        store.isTemplateStore = true;
        SceneObject* root = store.CreateObject("Fisherman");
        rod = store.CreateObject("Rod", &root->transform());
        prefab = root->AddBehaviour<EntityComponent>();
        auto position = std::make_unique<Position>();
        position->x = 3.0f;
        prefab->components.push_back(std::move(position));
        auto anchor = std::make_unique<Anchor>();
        // The rod is a child of the root, so it is copied along with it and the copy's anchor has
        // a rod of its own to point at.
        anchor->target = rod;
        prefab->components.push_back(std::move(anchor));
    }
    ~GameFunctionTest() override { Corvel::ECSDefinitionReset::Run(); }

    Scene store{"templates"};
    Scene level{"level"};
    // Both pointers lead into store, which owns the objects.
    SceneObject* rod = nullptr;
    EntityComponent* prefab = nullptr;
};

TEST_F(GameFunctionTest, TheDefaultSpawnBuildsTheEntityOfAFreshCopy) {
    InstantiateTarget into(level);
    Corvel::GameFunction functions;
    Entity* entity = functions.onSpawnEntityFromPool(prefab);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(prefab->owner, nullptr);  // the template itself never becomes an entity
    ASSERT_NE(entity->sceneObject, nullptr);
    EXPECT_EQ(entity->sceneObject->scene(), &level);

    auto* position = entity->GetComponent<Position>();
    ASSERT_NE(position, nullptr);
    EXPECT_NE(position, prefab->components[0].get());
    EXPECT_FLOAT_EQ(position->x, 3.0f);
    EXPECT_EQ(position->owner, entity);
    auto* anchor = entity->GetComponent<Anchor>();
    ASSERT_NE(anchor, nullptr);
    ASSERT_NE(anchor->target, nullptr);
    EXPECT_NE(anchor->target, rod);  // moved to the copy's own rod
    EXPECT_EQ(anchor->target->transform().parent(), &entity->sceneObject->transform());

    EXPECT_NE(functions.onSpawnEntityFromPool(prefab), entity);  // every call copies anew
    EXPECT_EQ(Corvel::GameFunction::DefaultSpawnEntity(nullptr), nullptr);
}

TEST_F(GameFunctionTest, ASpawnedEntityIsNotAnnounced) {
    InstantiateTarget into(level);
    Corvel::MasterSystem host(nullptr, {});
    Entity* entity = host.gameFunction->onSpawnEntityFromPool(prefab);
    ASSERT_NE(entity, nullptr);
    // The entity has a Position and so fits the group, but the manager does not count it until
    // onSpawnedEntity is raised. Code that spawns must raise the event itself.
    EXPECT_EQ(host.entityManager->GetEntityNumbers<PositionGroup>(), 0);
    host.gameEvent->onSpawnedEntity.Raise(entity);
    EXPECT_EQ(host.entityManager->GetFirst<PositionGroup>(), entity);
}

TEST_F(GameFunctionTest, TheDefaultSceneObjectSpawnCopiesUnderTheParent) {
    Corvel::GameFunction functions;
    SceneObject* parent = level.CreateObject("Spot");
    // No InstantiateTarget is set here; the parent alone decides where the copy goes.
    SceneObject* copy = functions.onSpawnSceneObject(rod, &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, rod);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_EQ(functions.onSpawnSceneObject(nullptr, nullptr), nullptr);
}

}  // namespace
