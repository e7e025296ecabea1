// Transforms: the hierarchy links, world <-> local conversions through chains of
// translation, rotation and scale, reparenting both ways, and lookup by path.
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {

// Builds small hierarchies and checks that world values, conversions and matrices agree with
// worked numbers or with each other. Place writes the local fields directly, and the world getters
// must then combine them with those of each ancestor. Later tests go the other way, setting world
// values or changing parents and reading back what the transform holds. Numbers are compared per
// component within this absolute tolerance, since chained rotations leave small rounding errors.
constexpr float kTolerance = 1e-4f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Compares the angle between the rotations and not their components, because a quaternion and its
// negative stand for the same rotation.
void ExpectSameRotation(glm::quat actual, glm::quat expected, const std::string& what = "") {
    EXPECT_LT(Quaternion::Angle(actual, expected), 0.01f) << what;
}

// The defaults form the identity placement, so a case that gives a position alone has no rotation
// and a scale of one.
struct Placement {
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
    glm::vec3 scale{1.0f};
};

void Place(Transform& t, const Placement& p) {
    t.localPosition = p.position;
    t.localRotation = Quaternion::Euler(p.euler);
    t.localScale = p.scale;
}

class TransformTest : public ::testing::Test {
protected:
    Scene scene{"test"};
    // The reference stays usable while the scene lives, as the scene owns the object. Without a
    // parent the object is created at the top level.
    Transform& Make(const std::string& name, Transform* parent = nullptr) {
        return scene.CreateObject(name, parent)->transform();
    }
};

TEST_F(TransformTest, ChildrenAreListedInOrderAndReachableByIndex) {
    Transform& root = Make("root");
    Transform& a = Make("a", &root);
    Transform& b = Make("b", &root);
    EXPECT_EQ(root.ChildCount(), 2);
    EXPECT_EQ(root.GetChild(0), &a);
    EXPECT_EQ(root.GetChild(1), &b);
    // Indexes past either end give null, so callers can probe without checking the count first.
    EXPECT_EQ(root.GetChild(2), nullptr);
    EXPECT_EQ(root.GetChild(-1), nullptr);
    EXPECT_EQ(a.parent(), &root);
    EXPECT_TRUE(a.IsChildOf(&root));
    // A transform counts as its own child here, but the relation does not run from parent to
    // child, as the next check shows.
    EXPECT_TRUE(a.IsChildOf(&a));
    EXPECT_FALSE(root.IsChildOf(&a));
    EXPECT_FALSE(a.IsChildOf(nullptr));
}

struct WorldCase {
    const char* name;
    Placement parent;
    Placement child;
    glm::vec3 worldPosition;
    glm::vec3 worldForward;
};

TEST_F(TransformTest, WorldValuesChainThroughTheParent) {
    // Offsets are scaled, then turned, then moved. In "turned and scaled" the child's (0, 0, 1)
    // becomes (0, 0, 2), a quarter turn about y makes it (2, 0, 0), and adding (1, 2, 3) gives (3,
    // 2, 3). In "pitched down" a positive turn about x points forward down, so (0, 0, 2) becomes
    // (0, -2, 0) and ends at (0, -1, 0).
    const WorldCase cases[] = {
        {"translated parent", {{1, 2, 3}}, {{0, 0, 1}}, {1, 2, 4}, {0, 0, 1}},
        {"parent turned right", {{1, 2, 3}, {0, 90, 0}}, {{0, 0, 1}}, {2, 2, 3}, {1, 0, 0}},
        {"turned and scaled",
         {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}},
         {{0, 0, 1}},
         {3, 2, 3},
         {1, 0, 0}},
        {"non-uniform scale", {{0, 0, 0}, {0, 0, 0}, {1, 3, 5}}, {{1, 1, 1}}, {1, 3, 5}, {0, 0, 1}},
        {"child turned too",
         {{0, 0, 0}, {0, 90, 0}},
         {{0, 0, 0}, {0, 90, 0}},
         {0, 0, 0},
         {0, 0, -1}},
        {"pitched down", {{0, 1, 0}, {90, 0, 0}}, {{0, 0, 2}}, {0, -1, 0}, {0, -1, 0}},
    };
    for (const WorldCase& c : cases) {
        Scene local{"case"};
        Transform& parent = local.CreateObject("parent")->transform();
        Transform& child = local.CreateObject("child", &parent)->transform();
        Place(parent, c.parent);
        Place(child, c.child);
        ExpectNear(child.Position(), c.worldPosition, c.name);
        ExpectNear(child.Forward(), c.worldForward, c.name);
        // The local origin must land on Position, which ties the point conversion to the getter.
        ExpectNear(child.TransformPoint(glm::vec3(0.0f)), c.worldPosition, c.name);
        // A w of 1 makes the matrix apply its translation; with 0 it would be left out.
        glm::vec4 viaMatrix = child.LocalToWorldMatrix() * glm::vec4(0, 0, 0, 1);
        ExpectNear(glm::vec3(viaMatrix), c.worldPosition, c.name);
    }
}

TEST_F(TransformTest, PointsRoundTripThroughThreeLevels) {
    Transform& a = Make("a");
    Transform& b = Make("b", &a);
    Transform& c = Make("c", &b);
    // Uneven scales between rotated levels can add shear, which no single position, rotation and
    // scale can express. The conversions therefore have to go through the levels one by one, and
    // no scale is 0, so each step can be undone.
    Place(a, {{1, -2, 3}, {10, 20, 30}, {2, 1, 0.5f}});
    Place(b, {{0, 4, 0}, {-40, 5, 60}, {1, 3, 1}});
    Place(c, {{2, 0, -1}, {0, 0, 90}, {0.5f, 0.5f, 2}});
    for (glm::vec3 p : {glm::vec3(0), glm::vec3(1, 2, 3), glm::vec3(-5, 0.5f, 7)}) {
        glm::vec3 world = c.TransformPoint(p);
        ExpectNear(c.InverseTransformPoint(world), p, "point back to local");
        glm::vec4 viaMatrix = c.LocalToWorldMatrix() * glm::vec4(p, 1.0f);
        ExpectNear(glm::vec3(viaMatrix), world, "matrix agrees");
        glm::vec4 back = c.WorldToLocalMatrix() * glm::vec4(world, 1.0f);
        ExpectNear(glm::vec3(back), p, "inverse matrix agrees");
    }
}

TEST_F(TransformTest, DirectionsAreRotatedButNotScaled) {
    Transform& parent = Make("parent");
    Transform& child = Make("child", &parent);
    Place(parent, {{5, 5, 5}, {0, 90, 0}, {3, 3, 3}});
    // Neither the position nor the scale of 3 may show: the quarter turn takes (0, 0, 1) to (1, 0,
    // 0), still of length 1.
    ExpectNear(child.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(child.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(child.Right(), {0, 0, -1});
    ExpectNear(child.Up(), {0, 1, 0});
}

TEST_F(TransformTest, ZeroScaleMapsBackToZeroNotInfinity) {
    Transform& flat = Make("flat");
    // A y scale of 0 flattens all heights to one, so the local y cannot be recovered, and plain
    // division would give infinity or NaN.
    flat.localScale = {1, 0, 1};
    glm::vec3 local = flat.InverseTransformPoint({1, 5, 1});
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
    EXPECT_EQ(local.y, 0.0f);
    glm::mat4 inverse = flat.WorldToLocalMatrix();
    // Checks all 16 elements, as a single non-finite one would spread through any product with
    // this matrix.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(inverse[i][j]));
}

TEST_F(TransformTest, WorldSettersLandExactlyWhereAsked) {
    Transform& parent = Make("parent");
    Transform& child = Make("child", &parent);
    // The parent is moved, turned and unevenly scaled, so a setter that stored the world value as
    // the local one would fail.
    Place(parent, {{1, 2, 3}, {15, 70, -20}, {2, 0.5f, 3}});
    child.SetPosition({-4, 7, 9});
    ExpectNear(child.Position(), {-4, 7, 9});
    glm::quat wanted = Quaternion::Euler(30, -45, 10);
    child.SetRotation(wanted);
    ExpectSameRotation(child.Rotation(), wanted);
    child.SetEulerAngles({0, 90, 0});
    ExpectNear(child.EulerAngles(), {0, 90, 0});
    child.SetPositionAndRotation({1, 1, 1}, Quaternion::Identity());
    ExpectNear(child.Position(), {1, 1, 1});
    ExpectSameRotation(child.Rotation(), Quaternion::Identity());
    // Local angles are set and read without regard to the parent's rotation.
    child.SetLocalEulerAngles({0, 0, 45});
    ExpectNear(child.LocalEulerAngles(), {0, 0, 45});
}

TEST_F(TransformTest, ReparentKeepingWorldPlacement) {
    Transform& oldParent = Make("old");
    Transform& newParent = Make("new");
    Transform& child = Make("child", &oldParent);
    Place(oldParent, {{1, 0, 0}, {0, 30, 0}, {2, 2, 2}});
    Place(newParent, {{0, 5, 0}, {0, -90, 0}, {1, 4, 1}});
    Place(child, {{1, 1, 1}, {10, 0, 0}, {1, 1, 1}});
    // World values are recorded before the move, because keeping them means the local fields have
    // to change.
    glm::vec3 position = child.Position();
    glm::quat rotation = child.Rotation();
    glm::vec3 scale = child.LossyScale();

    child.SetParent(&newParent, true);
    EXPECT_EQ(child.parent(), &newParent);
    EXPECT_EQ(oldParent.ChildCount(), 0);
    EXPECT_EQ(newParent.GetChild(0), &child);
    ExpectNear(child.Position(), position);
    ExpectSameRotation(child.Rotation(), rotation);
    ExpectNear(child.LossyScale(), scale);

    // Without a parent, local and world values are the same, so the local fields themselves must
    // now equal the recorded world values.
    child.SetParent(nullptr, true);
    EXPECT_EQ(child.parent(), nullptr);
    ExpectNear(child.localPosition, position);
    ExpectSameRotation(child.localRotation, rotation);
    ExpectNear(child.localScale, scale);
}

TEST_F(TransformTest, ReparentKeepingLocalValues) {
    Transform& parent = Make("parent");
    Transform& child = Make("child");
    Place(parent, {{0, 10, 0}, {0, 90, 0}, {2, 2, 2}});
    Place(child, {{0, 0, 1}, {0, 0, 0}, {1, 1, 1}});
    child.SetParent(&parent, false);
    ExpectNear(child.localPosition, {0, 0, 1});
    // The local offset is kept and read under the new parent: (0, 0, 1) doubles to (0, 0, 2),
    // turns to (2, 0, 0) and is raised by 10.
    ExpectNear(child.Position(), {2, 10, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
}

TEST_F(TransformTest, CyclesAndForeignParentsAreRefused) {
    Transform& root = Make("root");
    Transform& mid = Make("mid", &root);
    Transform& leaf = Make("leaf", &mid);
    // Root above its own grandchild would close a loop, and a walk up the parents would not end.
    // The refusal leaves the links on both sides as they were.
    root.SetParent(&leaf);
    root.SetParent(&root);
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(leaf.parent(), &mid);
    EXPECT_EQ(root.ChildCount(), 1);

    Scene other{"other"};
    Transform& stranger = other.CreateObject("stranger")->transform();
    // Each scene owns its own objects, so a link across scenes could outlive the object it points
    // to.
    leaf.SetParent(&stranger);
    EXPECT_EQ(leaf.parent(), &mid);
    EXPECT_EQ(stranger.ChildCount(), 0);
    // The object is still created, but at the top level of its own scene.
    EXPECT_EQ(other.CreateObject("orphan", &root)->transform().parent(), nullptr)
        << "an object is never created under another scene's parent";
}

TEST_F(TransformTest, FindWalksNamesByPath) {
    Transform& body = Make("Body");
    Transform& arm = Make("Arm", &body);
    Transform& rod = Make("Rod", &arm);
    Make("Rod", &arm);  // a second of the same name is never found first
    Make("Leg", &body);
    EXPECT_EQ(body.Find("Arm"), &arm);
    EXPECT_EQ(body.Find("Arm/Rod"), &rod);
    EXPECT_EQ(body.Find(""), &body);
    EXPECT_EQ(body.Find("Rod"), nullptr) << "only direct children are matched by a step";
    EXPECT_EQ(body.Find("Arm/Hook"), nullptr);
    // The trailing slash asks for one more step below Arm, which no child matches, so the result
    // is null and not Arm.
    EXPECT_EQ(body.Find("Arm/"), nullptr);
    // A failed step ends the search; the Rod under Arm is not tried instead.
    EXPECT_EQ(body.Find("Leg/Rod"), nullptr);
}

}  // namespace
