// Small reflected types for the content tests: a data asset with every field kind, a
// component family that lives outside Behaviour and DataAsset (as the framework's
// components do), an entity behaviour owning a list of them, and behaviours full of
// references for the loader and Instantiate to resolve and re-point.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/math/AnimationCurve.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/SceneObject.h"

namespace content_test {

// Supplies objects whose references point in many directions, so that loading and cloning can be
// checked against them. The content types list their members by name in a Fields template that a
// visitor walks, and RegisterTypes ties the concrete classes to the names content uses, so it runs
// before a load. Owned parts sit in unique_ptr and are duplicated through TypeRegistry::Clone,
// while plain pointers only refer. TestMover::Awake writes to the log returned here, one list
// shared by the whole program; nothing here empties it, so a test has to clear it before counting.
inline std::vector<std::string>& AwakeLog() {
    static std::vector<std::string> log;
    return log;
}

enum class Flavour { Plain, Salty, Sweet };
enum class Small : std::uint8_t { Zero, One };

// Held by value in TestEveryField and not registered: a visitor descends into it through Fields
// alone, so it needs no type name and no base class.
struct Tuning {
    float gain = 1.0f;
    int steps = 0;
    std::vector<int> marks;

    template <class V>
    void Fields(V& v) {
        v("gain", gain);
        v("steps", steps);
        v("marks", marks);
    }
};

class TestFish : public DataAsset {
public:
    std::string fishName;
    int money = 0;
    // Refers to another fish without owning it. The type allows a ring as well as a chain, so code
    // that follows it cannot count on reaching null.
    TestFish* next = nullptr;

    template <class V>
    void Fields(V& v) {
        v("fishName", fishName);
        v("money", money);
        v("next", next);
    }
};

class TestBait : public DataAsset {
public:
    float strength = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("strength", strength);
    }
};

// Components: a polymorphic family of its own.
class TestComponent {
public:
    TestComponent() = default;
    TestComponent(const TestComponent&) = default;
    // Lets a unique_ptr<TestComponent> delete a derived component, and makes the dynamic_cast in
    // TestEntity::Get possible.
    virtual ~TestComponent() = default;
};

class Tagged {
public:
    virtual ~Tagged() = default;
    // TestLink::Fields does not list this, so it keeps its 7 through a load. Another value
    // afterwards would point to a write at the wrong sub-object.
    int tag = 7;
};

class TestHealth : public TestComponent {
public:
    int hp = 10;
    SceneObject* target = nullptr;

    template <class V>
    void Fields(V& v) {
        v("hp", hp);
        v("target", target);
    }
};

class TestMover;

// Derives from two polymorphic bases, so its TestComponent part does not start where the
// object does: casts must find the right sub-object.
class TestLink : public Tagged, public TestComponent {
public:
    TestHealth* health = nullptr;
    TestMover* mover = nullptr;
    Transform* anchor = nullptr;
    TestFish* fish = nullptr;
    // Components owned elsewhere. A memberwise copy of the link still holds the old addresses
    // until something re-points them, and listing them in Fields is what lets a visitor reach
    // them.
    std::vector<TestComponent*> peers;

    template <class V>
    void Fields(V& v) {
        v("health", health);
        v("mover", mover);
        v("anchor", anchor);
        v("fish", fish);
        v("peers", peers);
    }
};

class TestEntity : public Behaviour {
public:
    std::vector<std::unique_ptr<TestComponent>> components;

    TestEntity() = default;
    // A unique_ptr cannot be copied, so each component is cloned, in the same order, and the new
    // entity owns its own set. Changing hp in the copy leaves the original's hp alone.
    TestEntity(const TestEntity& other) : Behaviour(other) {
        for (const auto& c : other.components) components.push_back(TypeRegistry::Clone(c));
    }

    template <class V>
    void Fields(V& v) {
        v("components", components);
    }

    // Gives the first component in list order that is a T or derives from it, or nullptr. T may
    // lie outside the TestComponent family: Get<Tagged>() finds a TestLink by a cast across its
    // two bases.
    template <class T>
    T* Get() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
};

// A plain value that carries references. TestMover holds one directly and more in a list, so
// routes[1].stops[0] is reached only by walking the list, then the struct, then the struct's own
// list.
struct Route {
    std::string label;
    std::vector<Transform*> stops;
    SceneObject* home = nullptr;

    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("stops", stops);
        v("home", home);
    }
};

class TestMover : public Behaviour {
public:
    float speed = 1.0f;
    SceneObject* target = nullptr;
    Transform* anchor = nullptr;
    TestMover* buddy = nullptr;
    TestEntity* entity = nullptr;
    TestHealth* health = nullptr;
    TestFish* fish = nullptr;
    std::vector<TestMover*> crew;
    std::vector<SceneObject*> marks;
    Route route;
    std::vector<Route> routes;
    // Has the same type as entity above, as prefabObject has the type of target, so the type alone
    // does not tell a reference within the tree from one to a template.
    TestEntity* prefab = nullptr;
    SceneObject* prefabObject = nullptr;

    // Runtime state, not content.
    int awakes = 0;
    // The target's name as it stood when Awake ran, which shows whether the reference was already
    // resolved by then. Without a target it is empty.
    std::string awakeSawTarget;

    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("target", target);
        v("anchor", anchor);
        v("buddy", buddy);
        v("entity", entity);
        v("health", health);
        v("fish", fish);
        v("crew", crew);
        v("marks", marks);
        v("route", route);
        v("routes", routes);
        v("prefab", prefab);
        v("prefabObject", prefabObject);
    }

    void Awake() override {
        // A count and not a flag, so that waking twice shows as 2.
        ++awakes;
        awakeSawTarget = target ? target->name : "";
        AwakeLog().push_back(sceneObject()->name);
    }
};

class Shape {
public:
    virtual ~Shape() = default;
};

class TestCircle : public Shape {
public:
    float radius = 1.0f;
    template <class V>
    void Fields(V& v) {
        v("radius", radius);
    }
};

// Owns another shape, which may be a square again, so loading and cloning recurse until they meet
// a circle or an empty inner.
class TestSquare : public Shape {
public:
    float side = 1.0f;
    std::unique_ptr<Shape> inner;

    TestSquare() = default;
    // With inner in a unique_ptr there is no memberwise copy to fall back on, so a field added to
    // this class has to be added here as well.
    TestSquare(const TestSquare& other) : Shape(other), side(other.side) {
        inner = TypeRegistry::Clone(other.inner);
    }
    template <class V>
    void Fields(V& v) {
        v("side", side);
        v("inner", inner);
    }
};

// One field of every kind the visitors handle.
class TestEveryField : public DataAsset {
public:
    bool flag = false;
    int count = 0;
    std::int64_t big = 0;
    std::uint32_t bits = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string label;
    Flavour flavour = Flavour::Plain;
    Small small = Small::Zero;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 colour{0.0f};
    // The constructor takes w first, so this is the identity turn and not a zero quaternion.
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    LayerMask mask;
    LayerMask maskByNumber;
    std::vector<int> numbers;
    // vector<bool> packs its elements and hands out proxies instead of bool&, so a visitor that
    // binds elements by reference needs another way to handle it.
    std::vector<bool> switches;
    std::vector<std::string> names;
    std::vector<glm::vec3> points;
    std::vector<std::vector<int>> grid;
    TestFish* fish = nullptr;
    std::vector<TestFish*> school;
    Tuning tuning;
    std::vector<Tuning> tunings;
    AnimationCurve curve;
    std::unique_ptr<Shape> shape;
    std::vector<std::unique_ptr<Shape>> shapes;
    TestMover* templateMover = nullptr;
    SceneObject* templateObject = nullptr;

    TestEveryField() = default;
    // The unique_ptr members rule out the default copy. This one only keeps the class
    // copy-constructible: the copy starts from default values and takes nothing from its source.
    TestEveryField(const TestEveryField&) : DataAsset() {}  // never copied in the tests

    template <class V>
    void Fields(V& v) {
        v("flag", flag);
        v("count", count);
        v("big", big);
        v("bits", bits);
        v("ratio", ratio);
        v("precise", precise);
        v("label", label);
        v("flavour", flavour);
        v("small", small);
        v("size", size);
        v("offset", offset);
        v("colour", colour);
        v("turn", turn);
        v("mask", mask);
        v("maskByNumber", maskByNumber);
        v("numbers", numbers);
        v("switches", switches);
        v("names", names);
        v("points", points);
        v("grid", grid);
        v("fish", fish);
        v("school", school);
        v("tuning", tuning);
        v("tunings", tunings);
        v("curve", curve);
        v("shape", shape);
        v("shapes", shapes);
        v("templateMover", templateMover);
        v("templateObject", templateObject);
    }
};

// Instantiates its template when it wakes, as level set-up code does.
class TestSpawner : public Behaviour {
public:
    SceneObject* prefab = nullptr;
    // Left out of Fields, as Awake sets it and content does not.
    SceneObject* spawned = nullptr;

    template <class V>
    void Fields(V& v) {
        v("prefab", prefab);
    }
    void Awake() override;
};

// A behaviour the registry never hears of.
class UnregisteredBehaviour : public Behaviour {};

// The bases Shape and TestComponent are not registered, so content names a concrete class such as
// TestCircle. A new type that content is to name needs a line here.
inline void RegisterTypes() {
    TypeRegistry::Register<TestFish>("TestFish");
    TypeRegistry::Register<TestBait>("TestBait");
    TypeRegistry::Register<TestHealth>("TestHealth");
    TypeRegistry::Register<TestLink>("TestLink");
    TypeRegistry::Register<TestEntity>("TestEntity");
    TypeRegistry::Register<TestMover>("TestMover");
    TypeRegistry::Register<TestCircle>("TestCircle");
    TypeRegistry::Register<TestSquare>("TestSquare");
    TypeRegistry::Register<TestEveryField>("TestEveryField");
    TypeRegistry::Register<TestSpawner>("TestSpawner");
}

// When the spawner itself comes from a template, this runs one Instantiate during the wake-up of
// another, so objects can join while others are still waking. Without a prefab, spawned stays
// null.
inline void TestSpawner::Awake() {
    if (prefab) spawned = Instantiate(*prefab);
}

}  // namespace content_test
