// Loading good content: every field kind, object trees with their references (forward
// ones included, and references to components owned by another behaviour), template
// derivation, and scenes woken in file order once every field is filled.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/content/AssetDatabase.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "tests/platform/ContentTestTypes.h"

using namespace content_test;

namespace {

// The last folder of this path, "valid", becomes the first part of the file names in the report,
// as the missing scene test below expects.
std::string ValidRoot() {
    return std::string(ANGLERS_FIXTURES_DIR) + "/content/valid";
}

// Finds a descendant by a path of names such as "Deck/Mast". A null parent or a name that is not
// found gives null, so tests can look up several objects first and assert on them together.
SceneObject* Child(SceneObject* parent, const char* path) {
    Transform* t = parent ? parent->transform().Find(path) : nullptr;
    return t ? t->sceneObject() : nullptr;
}

bool SameRotation(glm::quat a, glm::quat b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. The dot is the
    // cosine of half the angle between the two, so 0.9999 lets rotations up to about 1.6 degrees
    // apart pass.
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

// Each test starts from a database pointed at the valid fixtures and ends by resetting it, so
// loaded objects and reported problems do not carry over to the next test.
class ContentLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        AssetDatabase::SetContentRoot(ValidRoot());
        // The log is shared by the whole test program. Names left by an earlier test would break
        // the exact comparison of the wake order.
        AwakeLog().clear();
    }
    void TearDown() override { AssetDatabase::Reset(); }

    // Streamed into the assertions so that a failed load prints the reasons the loader gave, not
    // just a null pointer.
    static std::string Problems() { return AssetDatabase::Report().ToString(); }
};

// One asset holds a field of each kind, so a single load covers them. The report is checked first:
// a field that could not be read would show up there as well as in its value.
TEST_F(ContentLoaderTest, LoadsEveryFieldKind) {
    auto* e = AssetDatabase::Load<TestEveryField>("every");
    ASSERT_NE(e, nullptr) << Problems();
    EXPECT_TRUE(AssetDatabase::Report().Empty()) << Problems();
    EXPECT_EQ(e->path(), "every");

    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, -42);
    // 9000000000 does not fit in 32 bits, and 4294967295 on the next line is the largest unsigned
    // 32-bit value. Reading either through a signed int would change it.
    EXPECT_EQ(e->big, 9000000000LL);
    EXPECT_EQ(e->bits, 4294967295u);
    EXPECT_FLOAT_EQ(e->ratio, 0.25f);
    // Unlike 0.25 above, 0.1 has no exact binary form, so a double that had passed through a float
    // on the way would fail here.
    EXPECT_DOUBLE_EQ(e->precise, 0.1);
    EXPECT_EQ(e->label, "every field");
    EXPECT_EQ(e->flavour, Flavour::Sweet);
    EXPECT_EQ(e->small, Small::One);
    EXPECT_EQ(e->size, glm::vec2(1, 2));
    EXPECT_EQ(e->offset, glm::vec3(1.5f, -2, 3));
    EXPECT_EQ(e->colour, glm::vec4(1, 0.5f, 0.25f, 1));
    EXPECT_TRUE(SameRotation(e->turn, Quaternion::Euler(0, 90, 0)));
    // A list of layer names becomes one set bit per layer, at the position of the layer's number.
    // The next field gives the mask as an integer instead: 5 is bits 0 and 2.
    EXPECT_EQ(e->mask.value,
              (1 << Layers::NameToLayer("Water")) | (1 << Layers::NameToLayer("UI")));
    EXPECT_EQ(e->maskByNumber.value, 5);
    EXPECT_EQ(e->numbers, (std::vector<int>{3, 1, 2}));
    // std::vector<bool> packs its elements and hands out proxies, so this list cannot be filled
    // through a bool pointer as the other lists can through theirs.
    EXPECT_EQ(e->switches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(e->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(e->points, (std::vector<glm::vec3>{{0, 0, 0}, {1, 2, 3}}));
    // The empty middle row must stay, or the third row would move up to index 1.
    EXPECT_EQ(e->grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));

    // Assets are loaded once and shared; a cycle between two assets closes.
    auto* salmon = AssetDatabase::Load<TestFish>("fish/salmon");
    auto* trout = AssetDatabase::Load<TestFish>("fish/trout");
    ASSERT_NE(salmon, nullptr);
    EXPECT_EQ(e->fish, salmon);
    EXPECT_EQ(salmon->next, trout);
    EXPECT_EQ(trout->next, salmon);
    // A null entry keeps its place in the list, so the indexes match those in the file.
    EXPECT_EQ(e->school, (std::vector<TestFish*>{trout, nullptr, salmon}));

    EXPECT_FLOAT_EQ(e->tuning.gain, 2);
    EXPECT_EQ(e->tuning.steps, 3);
    EXPECT_EQ(e->tuning.marks, (std::vector<int>{1, 2}));
    ASSERT_EQ(e->tunings.size(), 2u);
    EXPECT_FLOAT_EQ(e->tunings[0].gain, 4);
    EXPECT_EQ(e->tunings[0].steps, 0);  // missing members keep their defaults
    EXPECT_FLOAT_EQ(e->tunings[1].gain, 1);
    EXPECT_EQ(e->tunings[1].steps, 5);
    ASSERT_EQ(e->curve.keys.size(), 2u);
    EXPECT_NEAR(e->curve.Evaluate(0.5f), 0.5f, 1e-5f);

    // The field holds a pointer to the base type. The casts show that the object made is of the
    // type named in the file, and that a shape can own another shape of a different type.
    auto* square = dynamic_cast<TestSquare*>(e->shape.get());
    ASSERT_NE(square, nullptr);
    EXPECT_FLOAT_EQ(square->side, 2);
    auto* inner = dynamic_cast<TestCircle*>(square->inner.get());
    ASSERT_NE(inner, nullptr);
    EXPECT_FLOAT_EQ(inner->radius, 0.5f);
    ASSERT_EQ(e->shapes.size(), 3u);
    ASSERT_NE(dynamic_cast<TestCircle*>(e->shapes[0].get()), nullptr);
    EXPECT_FLOAT_EQ(static_cast<TestCircle*>(e->shapes[0].get())->radius, 3);
    EXPECT_EQ(e->shapes[1], nullptr);
    ASSERT_NE(dynamic_cast<TestSquare*>(e->shapes[2].get()), nullptr);
    EXPECT_FLOAT_EQ(static_cast<TestSquare*>(e->shapes[2].get())->side, 1);

    // The asset already caused this template to be loaded, so asking for it again must give the
    // same object. That is why plain pointer comparison is enough below.
    SceneObject* boat = AssetDatabase::LoadTemplate("templates/Boat");
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(e->templateObject, boat);
    // A field of a behaviour type points at the behaviour on the template's root object, not at
    // the object itself.
    EXPECT_EQ(e->templateMover, boat->GetComponent<TestMover>());
}

TEST_F(ContentLoaderTest, BuildsATemplateTreeWithItsReferences) {
    SceneObject* boat = AssetDatabase::LoadTemplate("templates/Boat");
    ASSERT_NE(boat, nullptr) << Problems();
    EXPECT_TRUE(AssetDatabase::Report().Empty()) << Problems();
    // Templates live in a scene of their own, apart from the scene being played, and are copied
    // from there.
    EXPECT_EQ(boat->scene(), &AssetDatabase::TemplateStore());
    EXPECT_TRUE(AssetDatabase::TemplateStore().isTemplateStore);
    EXPECT_EQ(AssetDatabase::LoadTemplate("templates/Boat"), boat);  // once by path

    EXPECT_EQ(boat->name, "Boat");
    EXPECT_EQ(boat->layer, Layers::NameToLayer("Water"));
    EXPECT_EQ(boat->transform().localPosition, glm::vec3(1, 0, 2));
    EXPECT_TRUE(SameRotation(boat->transform().localRotation, Quaternion::Euler(0, 90, 0)));
    EXPECT_EQ(boat->transform().localScale, glm::vec3(2));

    SceneObject* hull = Child(boat, "Hull");
    SceneObject* deck = Child(boat, "Deck");
    SceneObject* mast = Child(boat, "Deck/Mast");
    ASSERT_TRUE(hull && deck && mast);
    // ActiveSelf is the object's own flag. Mast stays true under the inactive Deck, so the loader
    // must not pass the parent's flag down.
    EXPECT_FALSE(deck->ActiveSelf());
    EXPECT_TRUE(mast->ActiveSelf());

    auto* mover = boat->GetComponent<TestMover>();
    auto* mastMover = mast->GetComponent<TestMover>();
    auto* entity = hull->GetComponent<TestEntity>();
    ASSERT_TRUE(mover && mastMover && entity);
    EXPECT_EQ(mover->awakes, 0);  // the store never wakes anything
    EXPECT_FALSE(mastMover->enabled);
    EXPECT_FLOAT_EQ(mastMover->speed, 0.5f);
    // Mast's mover points at the root's mover and, further down, the root's points back. Such a
    // loop can be filled only once both behaviours exist.
    EXPECT_EQ(mastMover->buddy, mover);

    // The health and the link belong to the entity behaviour on Hull and are reached through its
    // Get, not through GetComponent on the object.
    auto* health = entity->Get<TestHealth>();
    auto* link = entity->Get<TestLink>();
    ASSERT_TRUE(health && link);
    EXPECT_EQ(health->hp, 30);
    EXPECT_EQ(health->target, deck);

    EXPECT_FLOAT_EQ(mover->speed, 3);
    EXPECT_EQ(mover->target, mast);
    EXPECT_EQ(mover->anchor, &deck->transform());
    EXPECT_EQ(mover->buddy, mastMover);
    EXPECT_EQ(mover->entity, entity);
    // Forward: the component is made only when the later behaviour's fields are filled.
    EXPECT_EQ(mover->health, health);
    EXPECT_EQ(mover->fish, AssetDatabase::Load<TestFish>("fish/salmon"));
    // A list may name the behaviour that owns it, here mover itself, and may hold null.
    EXPECT_EQ(mover->crew, (std::vector<TestMover*>{mover, mastMover, nullptr}));
    EXPECT_EQ(mover->marks, (std::vector<SceneObject*>{hull, deck}));
    EXPECT_EQ(mover->route.label, "out");
    EXPECT_EQ(mover->route.stops,
              (std::vector<Transform*>{&deck->transform(), &mast->transform()}));
    EXPECT_EQ(mover->route.home, boat);
    ASSERT_EQ(mover->routes.size(), 1u);
    EXPECT_EQ(mover->routes[0].stops, (std::vector<Transform*>{&hull->transform()}));
    EXPECT_EQ(mover->routes[0].home, hull);

    EXPECT_EQ(link->health, health);
    EXPECT_EQ(link->mover, mover);
    EXPECT_EQ(link->anchor, &mast->transform());
    EXPECT_EQ(link->fish, AssetDatabase::Load<TestFish>("fish/trout"));
    // The link's TestComponent part is not at the start of the object.
    EXPECT_EQ(link->peers,
              (std::vector<TestComponent*>{health, static_cast<TestComponent*>(link)}));
}

TEST_F(ContentLoaderTest, DerivedTemplatesMergeTheirBase) {
    SceneObject* f1 = AssetDatabase::LoadTemplate("templates/Fisherman1");
    ASSERT_NE(f1, nullptr) << Problems();
    EXPECT_TRUE(AssetDatabase::Report().Empty()) << Problems();
    EXPECT_EQ(f1->name, "Fisherman1");

    // Behaviours merge by type, each override taking the next base element of its type.
    const auto& behaviours = f1->Behaviours();
    // Three and not more shows that the overrides were merged into the base's behaviours instead
    // of being added after them. The casts below also fix their order.
    ASSERT_EQ(behaviours.size(), 3u);
    auto* first = dynamic_cast<TestMover*>(behaviours[0].get());
    auto* second = dynamic_cast<TestMover*>(behaviours[1].get());
    auto* entity = dynamic_cast<TestEntity*>(behaviours[2].get());
    ASSERT_TRUE(first && second && entity);
    EXPECT_FLOAT_EQ(first->speed, 2);
    EXPECT_EQ(first->route.label, "first");  // nested records merge member by member
    SceneObject* body = Child(f1, "Body");
    SceneObject* rod = Child(f1, "Body/Rod");
    ASSERT_TRUE(body && rod);
    EXPECT_EQ(first->route.stops, (std::vector<Transform*>{&body->transform()}));
    EXPECT_EQ(first->target, rod);  // the base's reference, into this template's own tree
    EXPECT_FLOAT_EQ(second->speed, 9);
    EXPECT_EQ(second->fish, AssetDatabase::Load<TestFish>("fish/salmon"));
    ASSERT_NE(entity->Get<TestHealth>(), nullptr);
    EXPECT_EQ(entity->Get<TestHealth>()->hp, 5);

    // Children merge by name; new ones are appended.
    std::vector<std::string> names;
    for (Transform* c : f1->transform().children()) names.push_back(c->sceneObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Body", "Hat", "Boots"}));
    EXPECT_EQ(body->transform().localPosition, glm::vec3(0, 1, 0));
    EXPECT_EQ(body->transform().localScale, glm::vec3(2));
    ASSERT_NE(Child(f1, "Body/Reel"), nullptr);
    // Rod and Reel are Body's only children, so the merge by name works below the first level too
    // and makes no second Rod.
    EXPECT_EQ(body->transform().ChildCount(), 2);

    // Two levels deep, and a derived file without a name takes its own file name.
    SceneObject* f2 = AssetDatabase::LoadTemplate("templates/Fisherman2");
    ASSERT_NE(f2, nullptr) << Problems();
    EXPECT_EQ(f2->name, "Fisherman2");
    auto* f2first = f2->GetComponent<TestMover>();
    EXPECT_FLOAT_EQ(f2first->speed, 4);
    EXPECT_EQ(f2first->route.label, "first");
    EXPECT_FALSE(Child(f2, "Hat")->ActiveSelf());
    EXPECT_EQ(f2->Behaviours().size(), 3u);
    // Each derived template builds a tree of its own. The target must be the Rod inside
    // Fisherman2, not the one in Fisherman1 that has the same path.
    EXPECT_NE(f2first->target, rod);
    EXPECT_EQ(f2first->target, Child(f2, "Body/Rod"));
}

TEST_F(ContentLoaderTest, SceneWakesInFileOrderAfterEveryFieldIsFilled) {
    // The engine is local to the test body, so it is destroyed before TearDown resets the database
    // whose assets and templates its scene points at.
    Engine engine;
    // The engine finds scenes by name through the database, so this must come before LoadSceneNow.
    AssetDatabase::Attach(engine);
    ASSERT_TRUE(engine.LoadSceneNow("Harbour")) << Problems();
    Scene* scene = engine.scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(AssetDatabase::Report().Empty()) << Problems();
    EXPECT_EQ(scene->name, "Harbour");

    SceneObject* dock = scene->Find("Dock");
    SceneObject* hidden = scene->Find("Hidden");
    SceneObject* buoy = scene->Find("Sea/Buoy");
    SceneObject* spawnerObject = scene->Find("Spawner");
    ASSERT_TRUE(dock && hidden && buoy && spawnerObject);
    EXPECT_TRUE(dock->ActiveSelf());
    EXPECT_FALSE(hidden->ActiveSelf());
    // An inactive object is not woken, so Hidden is also absent from the log compared below.
    EXPECT_EQ(hidden->GetComponent<TestMover>()->awakes, 0);

    // Roots in file order; what the spawner instantiated in its Awake wakes there too.
    EXPECT_EQ(AwakeLog(), (std::vector<std::string>{"Dock", "Post", "Buoy", "Boat"}));
    auto* dockMover = dock->GetComponent<TestMover>();
    EXPECT_EQ(dockMover->awakeSawTarget, "Buoy");  // a forward reference, filled before Awake
    EXPECT_EQ(dockMover->buddy, buoy->GetComponent<TestMover>());
    // The field points at the entity of the stored template itself. No copy is placed in the scene
    // until something instantiates it.
    EXPECT_EQ(dockMover->prefab, AssetDatabase::LoadTemplate<TestEntity>("templates/Fisherman1"));
    EXPECT_EQ(buoy->GetComponent<TestMover>()->target, scene->Find("Dock/Post"));
    EXPECT_EQ(buoy->GetComponent<TestMover>()->prefabObject,
              AssetDatabase::LoadTemplate("templates/Fisherman1"));

    // The copy must belong to the running scene and differ from the stored Boat, which stays as it
    // was loaded for later copies.
    auto* spawner = spawnerObject->GetComponent<TestSpawner>();
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(spawner->spawned->scene(), scene);
    EXPECT_NE(spawner->spawned, AssetDatabase::LoadTemplate("templates/Boat"));
}

TEST_F(ContentLoaderTest, MissingSceneGivesNoSceneAndAProblem) {
    Engine engine;
    AssetDatabase::Attach(engine);
    EXPECT_FALSE(engine.LoadSceneNow("Nowhere"));
    // The two colons in a row come from an empty pointer: the problem concerns the whole file, not
    // a place in it.
    EXPECT_EQ(Problems(), "valid/scenes/Nowhere.json:: no scene \"Nowhere\"\n");
}

TEST_F(ContentLoaderTest, CheckingAllContentFindsNothingInGoodContentAndWakesNothing) {
    // LoadAll returns the same kind of report the other tests read through Report, so a failure
    // can print it directly.
    const ContentReport& report = AssetDatabase::LoadAll();
    EXPECT_TRUE(report.Empty()) << report.ToString();
    EXPECT_TRUE(AwakeLog().empty());
    // The database must stay usable after a full check.
    EXPECT_NE(AssetDatabase::Load<TestEveryField>("every"), nullptr);
}

}  // namespace
