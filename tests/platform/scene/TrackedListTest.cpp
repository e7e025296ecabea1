// The scene's tracked lists and the type table behind GetComponent, against what a plain
// walk over the objects with dynamic_cast finds: after every change of a long, seeded run
// of creations, additions, activity changes and re-parentings, and around callbacks that
// change the hierarchy while a change is being delivered.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/scene/BehaviourTypes.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {

// Checks the scene's tracked lists against Walk, and the casts and component lookups against
// dynamic_cast or known pointers. Box and Ball share the base Shape while Other stands outside it,
// so a query by base type must find both kinds and nothing else. Walk recomputes the expected list
// from the objects each time, and ExpectListsMatchAWalk compares it with both tracking modes. The
// later tests cover callbacks, separate scenes, destruction, version numbers and lookups repeated
// after a miss.
struct Shape : Behaviour {};
struct Box : Shape {};
struct Ball : Shape {};
struct Other : Behaviour {};
// An interface beside Behaviour, as a game type might add one.
struct Clickable {
    virtual ~Clickable() = default;
    virtual int Clicks() const = 0;
};
// With two polymorphic bases, the Clickable part lies at another address than the Behaviour part,
// so a cast between them has to adjust the pointer and not just relabel it.
struct Button : Behaviour, Clickable {
    int Clicks() const override { return 7; }
};

// What the lists must hold: a walk over the objects in order.
template <class T>
std::vector<Behaviour*> Walk(const Scene& scene, bool activeOnly) {
    std::vector<Behaviour*> found;
    for (const auto& object : scene.Objects()) {
        // Activity here is that of the object and its ancestors. A behaviour's own enabled flag is
        // not looked at, so a disabled behaviour on an active object still belongs in the list.
        if (activeOnly && !object->ActiveInHierarchy()) continue;
        for (const auto& b : object->Behaviours())
            if (dynamic_cast<T*>(b.get())) found.push_back(b.get());
    }
    return found;
}

// Vectors are compared element by element, so a list with the right behaviours in the wrong order
// fails too.
template <class T>
void ExpectListsMatchAWalk(const Scene& scene, const std::string& after) {
    EXPECT_EQ(scene.Tracked<T>(Scene::Tracking::ActiveObjects), Walk<T>(scene, true)) << after;
    EXPECT_EQ(scene.Tracked<T>(Scene::Tracking::AllObjects), Walk<T>(scene, false)) << after;
}

TEST(TrackedLists, FollowEveryChangeOfASeededRun) {
    Scene scene("test");
    // The fixed seed repeats the same run each time with a given standard library, so a failing
    // step can be reproduced.
    std::mt19937 random(20240611u);
    // Gives an index from 0 to n - 1. n must not be 0, because n - 1 would wrap round to the
    // largest value.
    auto pick = [&](std::size_t n) {
        return static_cast<std::size_t>(
            std::uniform_int_distribution<std::size_t>(0, n - 1)(random));
    };
    // Gives the first step an object to pick.
    scene.CreateObject("root");
    for (int step = 0; step < 3000; ++step) {
        const auto& objects = scene.Objects();
        // These point at the objects themselves, not at slots of the list, so they hold even when
        // the create case makes the list grow. Both picks may be the same object.
        SceneObject* some = objects[pick(objects.size())].get();
        SceneObject* another = objects[pick(objects.size())].get();
        std::string what;
        switch (pick(8)) {
            case 0:
                what = "create under " + another->name;
                scene.CreateObject("o" + std::to_string(step),
                                   pick(3) ? &another->transform() : nullptr);
                break;
            case 1:
                what = "add a box";
                some->AddBehaviour<Box>();
                break;
            case 2:
                what = "add a ball or another";
                if (pick(2))
                    some->AddBehaviour<Ball>();
                else
                    some->AddBehaviour<Other>();
                break;
            case 3:
            case 4:
                what = "toggle " + some->name;
                some->SetActive(!some->ActiveSelf());
                break;
            case 5:
            case 6:
                what = "move " + some->name + " under " + another->name;
                // One time in five the object moves to the top level. Otherwise the new parent may
                // be the object itself or one of its descendants; such a move is refused, and the
                // lists must still match afterwards.
                some->transform().SetParent(pick(5) ? &another->transform() : nullptr);
                break;
            default:
                what = "toggle a behaviour";
                // Guards pick against a count of 0.
                if (!some->Behaviours().empty()) {
                    Behaviour* b = some->Behaviours()[pick(some->Behaviours().size())].get();
                    // Walk ignores the enabled flag, so this change must leave the contents of the
                    // lists as they were.
                    b->SetEnabled(!b->enabled);
                }
                break;
        }
        // The lists of Box are asked for from the start, those of Shape only half-way, so
        // that a list built late over a changed scene is checked too.
        ExpectListsMatchAWalk<Box>(scene, what);
        if (step >= 1500) ExpectListsMatchAWalk<Shape>(scene, what);
        // Stops at the first bad step, whose description is in the message, instead of repeating
        // the mismatch for the steps that follow.
        if (::testing::Test::HasFailure()) return;
    }
    // Balls are asked for here for the first time, after all 3000 steps.
    ExpectListsMatchAWalk<Ball>(scene, "the end");
}

// Deactivates its object, or its parent, from a lifecycle callback.
struct Switcher : Shape {
    enum class When { Awake, OnEnable } when = When::Awake;
    bool parent = false;
    void Fire() {
        // With parent set, the object must have a parent, since the link is followed without a
        // check.
        SceneObject* target = parent ? transform()->parent()->sceneObject() : sceneObject();
        target->SetActive(false);
    }
    void Awake() override {
        if (when == When::Awake) Fire();
    }
    void OnEnable() override {
        if (when == When::OnEnable) Fire();
    }
};

TEST(TrackedLists, FollowCallbacksThatChangeTheHierarchy) {
    struct Case {
        const char* what;
        Switcher::When when;
        bool parent;
    };
    const Case cases[] = {
        {"Awake switches its object off", Switcher::When::Awake, false},
        {"OnEnable switches its object off", Switcher::When::OnEnable, false},
        {"OnEnable switches the parent off", Switcher::When::OnEnable, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene("test");
        SceneObject* parent = scene.CreateObject("parent");
        SceneObject* child = scene.CreateObject("child", &parent->transform());
        child->AddBehaviour<Box>();
        // Asking before the Switcher is added means the list already exists when the callback
        // changes the hierarchy.
        ASSERT_EQ(scene.Tracked<Shape>(Scene::Tracking::ActiveObjects).size(), 1u);
        auto made = std::make_unique<Switcher>();
        // Both fields are set before the behaviour is handed over, because its callbacks can run
        // inside AddBehaviour.
        made->when = c.when;
        made->parent = c.parent;
        child->AddBehaviour(std::move(made));
        // The Box added earlier must leave along with the Switcher, as both sit on the child,
        // which is now inactive either directly or through its parent.
        EXPECT_TRUE(scene.Tracked<Shape>(Scene::Tracking::ActiveObjects).empty());
        ExpectListsMatchAWalk<Shape>(scene, c.what);
        (c.parent ? parent : child)->SetActive(true);
        // Expected contents come from the walk, not a fixed count, since an OnEnable may switch
        // the object off again while it is coming back.
        ExpectListsMatchAWalk<Shape>(scene, "back on");
    }
}

TEST(TrackedLists, KeepScenesApartAndTemplateStoresEmpty) {
    Scene one("one"), two("two"), store("store");
    store.isTemplateStore = true;
    one.CreateObject("a")->AddBehaviour<Box>();
    two.CreateObject("b")->AddBehaviour<Box>();
    store.CreateObject("c")->AddBehaviour<Box>();
    EXPECT_EQ(one.Tracked<Box>(Scene::Tracking::ActiveObjects), Walk<Box>(one, true));
    EXPECT_EQ(two.Tracked<Box>(Scene::Tracking::ActiveObjects), Walk<Box>(two, true));
    EXPECT_TRUE(store.Tracked<Box>(Scene::Tracking::ActiveObjects).empty());
    // The object is still there; a template store just keeps it out of the active list.
    EXPECT_EQ(store.Tracked<Box>(Scene::Tracking::AllObjects).size(), 1u);
}

// Asks its scene for the boxes as it is destroyed with it.
struct AsksOnTheWayOut : Behaviour {
    std::size_t* seen = nullptr;
    // Runs during the scene's teardown, so the links to the object and its scene must still work
    // at that point.
    ~AsksOnTheWayOut() override {
        *seen = sceneObject()->scene()->Tracked<Box>(Scene::Tracking::AllObjects).size();
    }
};

TEST(TrackedLists, AreEmptyWhileTheSceneIsDestroyed) {
    // A value the query would not give, so a final 0 also proves that the destructor ran and
    // asked.
    std::size_t seen = 99;
    {
        Scene scene("test");
        SceneObject* o = scene.CreateObject("o");
        o->AddBehaviour<AsksOnTheWayOut>()->seen = &seen;
        scene.CreateObject("p")->AddBehaviour<Box>();  // destroyed before the asker
        // Builds the list while the box is alive, so a list left unemptied would still hold a
        // pointer to the destroyed box.
        ASSERT_EQ(scene.Tracked<Box>(Scene::Tracking::AllObjects).size(), 1u);
    }
    EXPECT_EQ(seen, 0u);
}

TEST(TrackedLists, VersionsGrowOnlyWhenTheListChanges) {
    Scene scene("test");
    SceneObject* o = scene.CreateObject("o");
    const auto version = [&] { return scene.TrackedVersion<Box>(Scene::Tracking::ActiveObjects); };
    // The result is not needed; the call puts the list in use before its version is first read.
    scene.Tracked<Box>(Scene::Tracking::ActiveObjects);
    auto before = version();
    o->AddBehaviour<Other>();
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(version(), before) << "no box came or went";
    o->AddBehaviour<Box>();
    EXPECT_GT(version(), before);
    before = version();
    // The box stays on its object but leaves the list of active ones, which counts as a change.
    o->SetActive(false);
    EXPECT_GT(version(), before);
}

TEST(BehaviourCasts, AnswerAsDynamicCastDoes) {
    Scene scene("test");
    SceneObject* o = scene.CreateObject("o");
    // A braced list is evaluated from left to right, so the behaviours are added in this order and
    // all[1] is the Box.
    std::vector<Behaviour*> all = {o->AddBehaviour<Other>(), o->AddBehaviour<Box>(),
                                   o->AddBehaviour<Ball>(), o->AddBehaviour<Button>()};
    // Twice: the first answers are worked out, the second read back.
    for (int round = 0; round < 2; ++round) {
        for (Behaviour* b : all) {
            EXPECT_EQ(BehaviourTypes::Cast<Shape>(b), dynamic_cast<Shape*>(b));
            EXPECT_EQ(BehaviourTypes::Cast<Box>(b), dynamic_cast<Box*>(b));
            EXPECT_EQ(BehaviourTypes::Cast<const Ball>(b), dynamic_cast<const Ball*>(b));
            EXPECT_EQ(BehaviourTypes::Cast<Clickable>(b), dynamic_cast<Clickable*>(b));
            EXPECT_EQ(BehaviourTypes::Cast<Behaviour>(b), b);
        }
    }
    EXPECT_EQ(BehaviourTypes::Cast<Box>(static_cast<Behaviour*>(nullptr)), nullptr);
    ASSERT_NE(o->GetComponent<Clickable>(), nullptr);
    EXPECT_EQ(o->GetComponent<Clickable>()->Clicks(), 7);
    // Other comes first but is no Shape, and Ball comes after Box, so the Box is the answer.
    EXPECT_EQ(o->GetComponent<Shape>(), all[1]) << "the first of the type or derived from it";
}

TEST(BehaviourCasts, ALookupThatFoundNothingFindsWhatIsAddedLater) {
    Scene scene("test");
    SceneObject* parent = scene.CreateObject("parent");
    SceneObject* child = scene.CreateObject("child", &parent->transform());
    child->AddBehaviour<Other>();
    // These misses come before the additions on purpose: if a miss were remembered and not
    // dropped, the same lookups below would still return null.
    EXPECT_EQ(child->GetComponent<Box>(), nullptr);
    EXPECT_EQ(child->GetComponentInParent<Box>(), nullptr);
    Box* box = parent->AddBehaviour<Box>();
    EXPECT_EQ(child->GetComponentInParent<Box>(), box);
    Box* own = child->AddBehaviour<Box>();
    EXPECT_EQ(child->GetComponent<Box>(), own);
    // The search begins with the parent itself, so its own box comes before the child's.
    EXPECT_EQ(parent->GetComponentInChildren<Box>(), box);
    std::vector<Shape*> shapes;
    parent->GetComponentsInChildren<Shape>(shapes);
    EXPECT_EQ(shapes, (std::vector<Shape*>{box, own}));
}

}  // namespace
