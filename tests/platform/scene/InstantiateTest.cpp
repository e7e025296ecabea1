// Instantiate: a copy refers to itself. Every reference into the copied tree (object,
// transform, behaviour, a component owned by another behaviour, pointers in vectors and in
// nested records) must land on the copy; references out of the tree must stay; Awake runs
// on the copy once, after the re-pointing, and never on the template.
#include <gtest/gtest.h>

#include "platform/content/AssetDatabase.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "tests/platform/ContentTestTypes.h"

using namespace content_test;

namespace {

// Copies object trees with Instantiate and checks, pointer by pointer, where each reference in the
// copy lands. This helper walks a path from a given root, so the same path finds an object in the
// template and its counterpart in the copy; a null parent or a failed lookup gives null. Many
// tests copy the "Boat" template into the fixture's scene, while others build small trees in code
// to control what lies inside and outside the copied root. The asset database and the Awake log
// are shared static state, so SetUp prepares both before each test.
SceneObject* Child(SceneObject* parent, const char* path) {
    Transform* t = parent ? parent->transform().Find(path) : nullptr;
    return t ? t->sceneObject() : nullptr;
}

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration comes first because Instantiate leaves out behaviours whose type is not
        // registered.
        RegisterTypes();
        AssetDatabase::SetContentRoot(std::string(ANGLERS_FIXTURES_DIR) + "/content/valid");
        // Emptied so that entries from earlier tests are not counted in this one.
        AwakeLog().clear();
        boat = AssetDatabase::LoadTemplate("templates/Boat");
        // GoogleTest skips the test body after a fatal failure in SetUp, so the tests can use boat
        // without checking it.
        ASSERT_NE(boat, nullptr) << AssetDatabase::Report().ToString();
    }
    void TearDown() override { AssetDatabase::Reset(); }

    Scene scene{"Play"};
    // Handed out by the asset database; the fixture does not own or delete it.
    SceneObject* boat = nullptr;
};

TEST_F(InstantiateTest, CopiesTheTreeAndRepointsEveryInternalReference) {
    SceneObject* copy = Instantiate(*boat, scene);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, boat);
    EXPECT_EQ(copy->scene(), &scene);
    EXPECT_EQ(copy->name, "Boat");
    EXPECT_EQ(copy->layer, boat->layer);
    EXPECT_EQ(copy->transform().localPosition, boat->transform().localPosition);
    EXPECT_EQ(copy->transform().localScale, boat->transform().localScale);
    EXPECT_TRUE(copy->ActiveSelf());

    SceneObject* hull = Child(copy, "Hull");
    SceneObject* deck = Child(copy, "Deck");
    SceneObject* mast = Child(copy, "Deck/Mast");
    ASSERT_TRUE(hull && deck && mast);
    EXPECT_EQ(hull->scene(), &scene);
    // The object's own active flag is copied too: the deck is switched off in the template and
    // must be off here.
    EXPECT_FALSE(deck->ActiveSelf());

    auto* mover = copy->GetComponent<TestMover>();
    auto* mastMover = mast->GetComponent<TestMover>();
    auto* entity = hull->GetComponent<TestEntity>();
    ASSERT_TRUE(mover && mastMover && entity);
    auto* original = boat->GetComponent<TestMover>();
    auto* originalEntity = Child(boat, "Hull")->GetComponent<TestEntity>();
    EXPECT_NE(mover, original);
    // The plain values expected here and below, such as 3 and 30, come from the fixture content,
    // not from this code.
    EXPECT_FLOAT_EQ(mover->speed, 3);
    EXPECT_FALSE(mastMover->enabled);

    auto* health = entity->Get<TestHealth>();
    auto* link = entity->Get<TestLink>();
    ASSERT_TRUE(health && link);
    EXPECT_NE(health, originalEntity->Get<TestHealth>());  // the list was copied, not shared
    EXPECT_EQ(health->hp, 30);

    EXPECT_EQ(mover->target, mast);
    EXPECT_EQ(mover->anchor, &deck->transform());
    EXPECT_EQ(mover->buddy, mastMover);
    EXPECT_EQ(mastMover->buddy, mover);
    EXPECT_EQ(mover->entity, entity);
    EXPECT_EQ(mover->health, health);
    // Order and length are kept, and a null entry stays null in its place.
    EXPECT_EQ(mover->crew, (std::vector<TestMover*>{mover, mastMover, nullptr}));
    EXPECT_EQ(mover->marks, (std::vector<SceneObject*>{hull, deck}));
    EXPECT_EQ(mover->route.stops,
              (std::vector<Transform*>{&deck->transform(), &mast->transform()}));
    // The root of the tree counts as inside it, so a reference to the root lands on the copied
    // root.
    EXPECT_EQ(mover->route.home, copy);
    EXPECT_EQ(mover->routes[0].stops, (std::vector<Transform*>{&hull->transform()}));
    EXPECT_EQ(mover->routes[0].home, hull);
    EXPECT_EQ(health->target, deck);

    // Inside a component, and a component seen through its second base.
    EXPECT_EQ(link->health, health);
    EXPECT_EQ(link->mover, mover);
    EXPECT_EQ(link->anchor, &mast->transform());
    // Compared as TestComponent pointers, because with several bases the address of that view can
    // differ from the TestLink pointer. Matching raw addresses would miss such an entry.
    EXPECT_EQ(link->peers,
              (std::vector<TestComponent*>{health, static_cast<TestComponent*>(link)}));

    // Assets are outside every tree.
    EXPECT_EQ(mover->fish, original->fish);
    EXPECT_EQ(link->fish, AssetDatabase::Load<TestFish>("fish/trout"));

    // The template is untouched.
    EXPECT_EQ(original->target, Child(boat, "Deck/Mast"));
    EXPECT_EQ(originalEntity->Get<TestLink>()->health, originalEntity->Get<TestHealth>());
}

TEST_F(InstantiateTest, ReferencesOutOfTheTreeStay) {
    // Outside lives in the same scene as Root. What decides is whether an object lies under the
    // copied root, not which scene it is in.
    SceneObject* outside = scene.CreateObject("Outside");
    auto* outsider = outside->AddBehaviour<TestMover>();
    SceneObject* root = scene.CreateObject("Root");
    SceneObject* inner = scene.CreateObject("Inner", &root->transform());
    auto* rootMover = root->AddBehaviour<TestMover>();
    rootMover->target = outside;
    rootMover->anchor = &outside->transform();
    rootMover->buddy = outsider;
    // Mixes an outside and an inside reference in one vector, so entries must be judged one by
    // one: {outsider, rootMover} becomes {outsider, moverCopy}.
    rootMover->crew = {outsider, rootMover};
    rootMover->marks = {inner, outside, root};
    auto* entity = outside->AddBehaviour<TestEntity>();
    // This component is owned by a behaviour outside the tree, so the pointer to it must stay
    // although Root's mover holds it.
    entity->components.push_back(std::make_unique<TestHealth>());
    rootMover->health = entity->Get<TestHealth>();

    SceneObject* copy = Instantiate(*root, scene);
    auto* moverCopy = copy->GetComponent<TestMover>();
    EXPECT_EQ(moverCopy->target, outside);
    EXPECT_EQ(moverCopy->anchor, &outside->transform());
    EXPECT_EQ(moverCopy->buddy, outsider);
    EXPECT_EQ(moverCopy->health, entity->Get<TestHealth>());
    EXPECT_EQ(moverCopy->crew, (std::vector<TestMover*>{outsider, moverCopy}));
    EXPECT_EQ(moverCopy->marks, (std::vector<SceneObject*>{Child(copy, "Inner"), outside, copy}));
    EXPECT_EQ(copy->transform().parent(), nullptr);  // a root, like the original
}

TEST_F(InstantiateTest, AwakeRunsOnceOnTheActiveCopiesAfterRepointing) {
    SceneObject* copy = Instantiate(*boat, scene);
    auto* mover = copy->GetComponent<TestMover>();
    EXPECT_EQ(mover->awakes, 1);
    // The mover noted its target's name during Awake. "Mast" shows that the reference was already
    // in place at that moment.
    EXPECT_EQ(mover->awakeSawTarget, "Mast");
    // The mast hangs under the inactive deck: it waits until the deck is activated.
    auto* mastMover = Child(copy, "Deck/Mast")->GetComponent<TestMover>();
    EXPECT_EQ(mastMover->awakes, 0);
    // A single entry covers both sides: the copied root woke once, and neither the template nor
    // the mast under the inactive deck woke.
    EXPECT_EQ(AwakeLog(), (std::vector<std::string>{"Boat"}));
    EXPECT_EQ(boat->GetComponent<TestMover>()->awakes, 0);

    // Switching the deck on reaches down to the mast, while the root's mover, already awake, must
    // not wake again.
    Child(copy, "Deck")->SetActive(true);
    EXPECT_EQ(mastMover->awakes, 1);
    EXPECT_EQ(mover->awakes, 1);
}

TEST_F(InstantiateTest, UnderAParentKeepsTheLocalPlacementAndWaitsWhileItIsInactive) {
    SceneObject* parent = scene.CreateObject("Parent");
    parent->transform().localPosition = glm::vec3(10, 0, 0);
    parent->SetActive(false);
    SceneObject* copy = Instantiate(*boat, &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->scene(), &scene);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    // The template's local position is taken over as it is. It is neither added to the parent's,
    // which would give (11, 0, 2), nor adjusted to keep the world position.
    EXPECT_EQ(copy->transform().localPosition, glm::vec3(1, 0, 2));
    // The copy's own flag is on; only the inactive parent holds Awake back until it is activated.
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetComponent<TestMover>()->awakes, 0);
    parent->SetActive(true);
    EXPECT_EQ(copy->GetComponent<TestMover>()->awakes, 1);
}

TEST_F(InstantiateTest, ATemplateAuthoredInactiveComesOutInactive) {
    // Made directly in the template store, so the test needs no content file for an inactive
    // template.
    SceneObject* sleeping = AssetDatabase::TemplateStore().CreateObject("Sleeping");
    sleeping->SetActive(false);
    auto* mover = sleeping->AddBehaviour<TestMover>();
    SceneObject* copy = Instantiate(*sleeping, scene);
    // Instantiate must not switch the copy on: the authored flag is kept, and so Awake does not
    // run.
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetComponent<TestMover>()->awakes, 0);
    EXPECT_EQ(mover->awakes, 0);
}

TEST_F(InstantiateTest, ThroughABehaviourGivesTheCopysBehaviour) {
    auto* templateEntity = AssetDatabase::LoadTemplate<TestEntity>("templates/Fisherman1");
    ASSERT_NE(templateEntity, nullptr);
    SceneObject* parent = scene.CreateObject("Parent");
    // Given a behaviour, Instantiate copies the whole object that carries it and returns the
    // matching behaviour of the copy. The checks on parent and name show that the object came
    // along.
    TestEntity* copy = Instantiate(*templateEntity, &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, templateEntity);
    EXPECT_EQ(copy->sceneObject()->transform().parent(), &parent->transform());
    EXPECT_EQ(copy->sceneObject()->name, "Fisherman1");
    ASSERT_NE(copy->Get<TestHealth>(), nullptr);
    EXPECT_NE(copy->Get<TestHealth>(), templateEntity->Get<TestHealth>());
}

TEST_F(InstantiateTest, WithoutAParentGoesIntoTheRunningScene) {
    Engine engine;
    engine.SetSceneFactory(
        [](Engine& e, const std::string& name) { return std::make_unique<Scene>(name, &e); });
    ASSERT_TRUE(engine.LoadSceneNow("Empty"));
    SceneObject* copy = nullptr;
    // Runs inside a hook because the form without a parent needs a current engine, which exists
    // during a tick. The null check keeps later ticks from making more copies.
    engine.AddPhase(EnginePhase::Input, [&](Scene&, float) {
        if (!copy) copy = Instantiate(*boat);
    });
    engine.Tick(1.0f / 60);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->scene(), engine.scene());

    // Outside a tick there is no running engine and no parent: nowhere to go.
    EXPECT_EQ(Instantiate(*boat), nullptr);
}

TEST_F(InstantiateTest, UnregisteredBehavioursAreLeftOut) {
    SceneObject* root = scene.CreateObject("Root");
    // Added before the mover on purpose: leaving it out shifts the positions in the behaviour
    // list, and the mover's references must still come out right.
    root->AddBehaviour<UnregisteredBehaviour>();
    auto* mover = root->AddBehaviour<TestMover>();
    mover->target = root;
    SceneObject* copy = Instantiate(*root, scene);
    ASSERT_EQ(copy->Behaviours().size(), 1u);
    EXPECT_EQ(copy->GetComponent<TestMover>()->target, copy);
}

TEST_F(InstantiateTest, ACopyOfACopyRefersToItself) {
    SceneObject* first = Instantiate(*boat, scene);
    // The source is now a live copy, not a template. Had the first copy kept a pointer into the
    // boat, that pointer would count as outside this tree and the second copy would still refer to
    // the boat.
    SceneObject* second = Instantiate(*first, scene);
    auto* mover = second->GetComponent<TestMover>();
    EXPECT_EQ(mover->target, Child(second, "Deck/Mast"));
    EXPECT_EQ(mover->health, Child(second, "Hull")->GetComponent<TestEntity>()->Get<TestHealth>());
    // The second copy must not have changed the first one's references.
    EXPECT_EQ(first->GetComponent<TestMover>()->target, Child(first, "Deck/Mast"));
}

}  // namespace
