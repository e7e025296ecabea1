// Ray casts against boxes, spheres and capsules, and the rules that decide which
// colliders take part.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {
// World coordinates here stay around 10 to 20, where a float resolves about 1e-6 to 2e-6, so this
// leaves room for the rounding of rotations and square roots.
constexpr float kEps = 1e-4f;

template <class C>
C* AddShape(Scene& scene, const char* name, glm::vec3 position, int layer = 0) {
    // The object has no parent, so the local position written next is its world position too. The
    // collider keeps its default size, and tests that don't set one count on the unit box: centred
    // at z = 10, its front face is at 9.5.
    SceneObject* o = scene.CreateObject(name);
    o->transform().localPosition = position;
    o->layer = layer;
    return o->AddBehaviour<C>();
}

// The default mask has every bit set, so layer 2 takes part here as well, unlike in the Raycast
// overload that takes no mask. dir need not be of unit length: distances are still checked in
// world units.
bool Cast(Scene& scene, glm::vec3 origin, glm::vec3 dir, RaycastHit& hit,
          float maxDistance = Physics::kInfinity, LayerMask mask = LayerMask{-1}) {
    return Physics::Raycast(scene, Ray(origin, dir), maxDistance, mask, hit);
}
}  // namespace

TEST(PhysicsRaycast, RotatedBoxIsHitExactly) {
    // Half the diagonal of the 2 by 2 square the box shows from above: turned by 45 degrees, its
    // corner reaches 1.414 from the centre instead of 1.
    const float diag = std::sqrt(2.0f);
    struct Case {
        const char* what;
        float yaw;
        glm::vec3 scale;
        float x;
        bool hits;
        float distance;
    };
    // The ray starts at z = -10 and runs along +z. Unturned, the front face is at z = -1, giving
    // 9. Turned by 45 degrees, the outline is |x| + |z| = 1.414: at x = 1.2 the surface is at z =
    // -0.214, giving 9.786, while x = 1.5 lies outside it. Scale 2 moves the face to z = -2,
    // giving 8.
    const Case cases[] = {
        {"straight on", 0.0f, glm::vec3(1.0f), 0.0f, true, 9.0f},
        {"beside an axis-aligned box", 0.0f, glm::vec3(1.0f), 1.2f, false, 0.0f},
        {"corner of a turned box", 45.0f, glm::vec3(1.0f), 0.0f, true, 10.0f - diag},
        {"beside the box but inside its turned corner", 45.0f, glm::vec3(1.0f), 1.2f, true,
         10.0f - (diag - 1.2f)},
        {"past the turned corner", 45.0f, glm::vec3(1.0f), 1.5f, false, 0.0f},
        {"scaled", 0.0f, glm::vec3(2.0f), 1.5f, true, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each row, so that no box of an earlier row can be hit.
        Scene scene("test");
        auto* box = AddShape<BoxCollider>(scene, "Box", glm::vec3(0.0f));
        box->size = glm::vec3(2.0f);
        box->transform()->localRotation = Quaternion::Euler(0.0f, c.yaw, 0.0f);
        box->transform()->localScale = c.scale;
        RaycastHit hit;
        // A wrong answer here ends the whole test, so the later rows don't run; the trace names
        // the row that failed.
        ASSERT_EQ(Cast(scene, {c.x, 0.0f, -10.0f}, {0, 0, 1}, hit), c.hits);
        // The distance of 0 in the rows that miss is only a filler and is not compared.
        if (!c.hits) continue;
        EXPECT_EQ(hit.collider, box);
        EXPECT_NEAR(hit.distance, c.distance, kEps);
        EXPECT_NEAR(hit.point.z, -10.0f + c.distance, kEps);
    }
}

TEST(PhysicsRaycast, BoxNormalFollowsTheTurnedFace) {
    Scene scene("test");
    auto* box = AddShape<BoxCollider>(scene, "Box", glm::vec3(0.0f));
    box->size = glm::vec3(2.0f);
    box->transform()->localRotation = Quaternion::Euler(0.0f, 45.0f, 0.0f);
    RaycastHit hit;
    // x = 0.5 keeps the ray off the front edge at x = 0, where two faces meet and either normal
    // would do. It meets the right-hand face at z = -0.914, whose outward normal is (0.707, 0,
    // -0.707).
    ASSERT_TRUE(Cast(scene, {0.5f, 0.0f, -10.0f}, {0, 0, 1}, hit));
    glm::vec3 expected = glm::normalize(glm::vec3(1.0f, 0.0f, -1.0f));
    EXPECT_NEAR(hit.normal.x, expected.x, kEps);
    EXPECT_NEAR(hit.normal.y, expected.y, kEps);
    EXPECT_NEAR(hit.normal.z, expected.z, kEps);
}

TEST(PhysicsRaycast, BoxUnderTurnedParentAndOffsetCentre) {
    Scene scene("test");
    SceneObject* parent = scene.CreateObject("Parent");
    parent->transform().localPosition = {0.0f, 0.0f, 5.0f};
    parent->transform().localRotation = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    SceneObject* child = scene.CreateObject("Child", &parent->transform());
    auto* box = child->AddBehaviour<BoxCollider>();
    box->center = {3.0f, 0.0f, 0.0f};  // local +x is world -z under the parent's turn
    RaycastHit hit;
    ASSERT_TRUE(Cast(scene, {0.0f, 0.0f, -10.0f}, {0, 0, 1}, hit));
    // The parent's z of 5, less the offset of 3 that the turn points towards -z, less half of the
    // default box: the near face is at 1.5.
    EXPECT_NEAR(hit.point.z, 5.0f - 3.0f - 0.5f, kEps);
    Bounds b = box->WorldBounds();
    // The bounds must apply the same turn to the offset centre: 5 - 3 = 2. A quarter turn swaps
    // the x and z extents, which are both 1.
    EXPECT_NEAR(b.center.z, 2.0f, kEps);
    EXPECT_NEAR(b.size.x, 1.0f, kEps);
}

TEST(PhysicsRaycast, SphereScalesWithTheLargestAxis) {
    Scene scene("test");
    auto* sphere = AddShape<SphereCollider>(scene, "Ball", {0.0f, 0.0f, 5.0f});
    sphere->radius = 1.0f;
    // Only y is stretched, yet the radius becomes 2 in every direction, so a ray that stays in the
    // xz plane notices it: it hits at 5 - 2 = 3, and the edge seen from the front lies between x =
    // 1.9 and 2.1.
    sphere->transform()->localScale = {1.0f, 2.0f, 1.0f};
    RaycastHit hit;
    ASSERT_TRUE(Cast(scene, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 3.0f, kEps);
    EXPECT_NEAR(hit.normal.z, -1.0f, kEps);
    EXPECT_TRUE(Cast(scene, {1.9f, 0, 0}, {0, 0, 1}, hit));
    EXPECT_FALSE(Cast(scene, {2.1f, 0, 0}, {0, 0, 1}, hit));
    EXPECT_FALSE(Cast(scene, {0, 0, 12}, {0, 0, 1}, hit)) << "sphere behind the ray";
    // A ray that starts inside gets no hit at all, not the point where it leaves the sphere.
    EXPECT_FALSE(Cast(scene, {0, 0, 5}, {0, 0, 1}, hit)) << "ray starting inside";
}

TEST(PhysicsRaycast, CapsuleBodyCapsAndAxis) {
    struct Case {
        const char* what;
        glm::vec3 origin;
        // Not of unit length in the diagonal row: {0, 1, 1} is 1.414 long, and the distance must
        // still come out in world units.
        glm::vec3 dir;
        bool hits;
        // The top cap is met at y = 1.9, 0.4 above its centre, where half the chord is sqrt(0.25 -
        // 0.16) = 0.3, giving 9.7. The diagonal ray is aimed at the centre of the bottom cap,
        // sqrt(200) = 14.142 away, and stops one radius short of it at 13.642. Height counts the
        // caps, so the ends are at y = +-2 and a ray along the axis from 10 away travels 8.
        float distance;
    };
    // Upright capsule at the origin: radius 0.5, height 4, caps centred at y = +-1.5.
    const Case cases[] = {
        {"side of the body", {0, 1.5f, -10}, {0, 0, 1}, true, 9.5f},
        {"top cap", {0, 1.9f, -10}, {0, 0, 1}, true, 10.0f - std::sqrt(0.25f - 0.16f)},
        {"above the top cap", {0, 2.1f, -10}, {0, 0, 1}, false, 0.0f},
        {"down the axis", {0, 10, 0}, {0, -1, 0}, true, 8.0f},
        {"up the axis from below", {0, -10, 0}, {0, 1, 0}, true, 8.0f},
        {"parallel to the axis beside it", {0.6f, 10, 0}, {0, -1, 0}, false, 0.0f},
        {"diagonal into the bottom cap",
         {0, -1.5f - 10.0f, -10},
         {0, 1, 1},
         true,
         std::sqrt(200.0f) - 0.5f},
        {"from inside", {0, 0, 0}, {1, 0, 0}, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene("test");
        auto* capsule = AddShape<CapsuleCollider>(scene, "Capsule", glm::vec3(0.0f));
        capsule->radius = 0.5f;
        capsule->height = 4.0f;
        RaycastHit hit;
        ASSERT_EQ(Cast(scene, c.origin, c.dir, hit), c.hits);
        if (c.hits) {
            EXPECT_NEAR(hit.distance, c.distance, kEps);
        }
    }
}

TEST(PhysicsRaycast, CapsuleDirectionTurnsWithTheObject) {
    Scene scene("test");
    auto* capsule = AddShape<CapsuleCollider>(scene, "Capsule", glm::vec3(0.0f));
    capsule->radius = 0.5f;
    capsule->height = 4.0f;
    capsule->direction = 0;  // along local x ...
    capsule->transform()->localRotation = Quaternion::Euler(0.0f, 0.0f, 90.0f);  // ... now y
    RaycastHit hit;
    // The ray meets the upper end at y = 2. Had the turn been ignored, the capsule would lie along
    // x and be hit on its side at y = 0.5, a distance of 9.5.
    ASSERT_TRUE(Cast(scene, {0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 8.0f, kEps);
    Bounds b = capsule->WorldBounds();
    // The long side of the bounds has to follow the turn as well: the height of 4 is now along y,
    // and x is left with twice the radius.
    EXPECT_NEAR(b.size.y, 4.0f, kEps);
    EXPECT_NEAR(b.size.x, 1.0f, kEps);
}

TEST(PhysicsRaycast, ShortCapsuleIsASphere) {
    Scene scene("test");
    auto* capsule = AddShape<CapsuleCollider>(scene, "Capsule", {0, 0, 5});
    capsule->radius = 1.0f;
    // Less than twice the radius, so the straight part would have a negative half-length of 0.25 -
    // 1 = -0.75. It has to count as zero, with both caps centred at the same point.
    capsule->height = 0.5f;
    RaycastHit hit;
    ASSERT_TRUE(Cast(scene, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, kEps);
    // Along the capsule's own axis, where the height would show: the surface is one full radius
    // from the centre, giving 9, and not half the height, which would give 9.75.
    ASSERT_TRUE(Cast(scene, {0, 10, 5}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 9.0f, kEps);
}

TEST(PhysicsRaycast, NearestHitWinsWhateverTheOrder) {
    Scene scene("test");
    // The farther box is created first, so stopping at the first collider that is hit would give
    // the wrong one.
    auto* far = AddShape<BoxCollider>(scene, "Far", {0, 0, 20});
    auto* near = AddShape<SphereCollider>(scene, "Near", {0, 0, 10});
    // On the ray's line but at negative distances, which a plain search for the smallest value
    // would prefer.
    auto* behind = AddShape<BoxCollider>(scene, "Behind", {0, 0, -10});
    RaycastHit hit;
    ASSERT_TRUE(Cast(scene, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, near);
    // Written to the field and not through SetEnabled; the next cast has to honour it all the
    // same.
    near->enabled = false;
    ASSERT_TRUE(Cast(scene, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, far);
    (void)behind;
}

TEST(PhysicsRaycast, LayerMaskFilters) {
    Scene scene("test");
    auto* near = AddShape<BoxCollider>(scene, "Near", {0, 0, 5}, 8);
    auto* far = AddShape<BoxCollider>(scene, "Far", {0, 0, 10}, 9);
    RaycastHit hit;
    ASSERT_TRUE(Cast(scene, {0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, LayerMask{-1}));
    EXPECT_EQ(hit.collider, near);
    // The mask is applied before the nearest hit is chosen: the box on layer 8 is in front, but it
    // neither answers nor blocks the ray.
    ASSERT_TRUE(
        Cast(scene, {0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, LayerMask::FromLayer(9)));
    EXPECT_EQ(hit.collider, far);
    EXPECT_FALSE(
        Cast(scene, {0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, LayerMask::FromLayer(10)));
    EXPECT_FALSE(Cast(scene, {0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, LayerMask{0}));
}

TEST(PhysicsRaycast, CastWithoutAMaskSkipsIgnoreRaycast) {
    Scene scene("test");
    AddShape<BoxCollider>(scene, "Ignored", {0, 0, 5}, 2);
    auto* far = AddShape<BoxCollider>(scene, "Far", {0, 0, 10}, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, far);
    // The front of the far box is at 9.5, out of reach. The box on layer 2 is within reach at 4.5,
    // so a hit here would mean that its layer had not been skipped.
    EXPECT_FALSE(Physics::Raycast(scene, Ray({0, 0, 0}, {0, 0, 1}), hit, 9.0f));
}

TEST(PhysicsRaycast, DisabledCollidersAndInactiveObjectsAreIgnored) {
    Scene scene("test");
    SceneObject* parent = scene.CreateObject("Parent");
    SceneObject* child = scene.CreateObject("Child", &parent->transform());
    child->transform().localPosition = {0, 0, 5};
    auto* inner = child->AddBehaviour<BoxCollider>();
    auto* far = AddShape<BoxCollider>(scene, "Far", {0, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(Cast(scene, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, inner);

    // The child's own active flag is untouched; being under an inactive parent is enough to take
    // its collider out.
    parent->SetActive(false);
    ASSERT_TRUE(Cast(scene, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, far) << "child of an inactive parent";

    // Undone before the next change, so that each cast checks a single cause.
    parent->SetActive(true);
    inner->SetEnabled(false);
    ASSERT_TRUE(Cast(scene, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, far);

    far->sceneObject()->SetActive(false);
    EXPECT_FALSE(Cast(scene, {0, 0, 0}, {0, 0, 1}, hit));
    // hit still held the far box from the cast before, so a cast that misses has to clear it and
    // not merely return false.
    EXPECT_EQ(hit.collider, nullptr) << "a miss leaves an empty hit";
}

// Casts walk a list kept between casts: changes after the first one must reach it.
TEST(PhysicsRaycast, ChangesAfterACastReachTheNextOne) {
    Scene scene("test");
    SceneObject* hidden = scene.CreateObject("Hidden");
    hidden->SetActive(false);
    auto* far = AddShape<BoxCollider>(scene, "Far", {0, 0, 10});
    RaycastHit hit;
    // A miss becomes null, so each step below can compare one value. Cast's default mask covers
    // every layer, which matters once the layer changes.
    const auto castHits = [&]() -> Collider* {
        return Cast(scene, {0, 0, 0}, {0, 0, 1}, hit) ? hit.collider : nullptr;
    };
    // This cast has to come before the changes: it makes the kept list exist, so that what follows
    // tests updating it and not building it.
    ASSERT_EQ(castHits(), far);

    auto* near = AddShape<SphereCollider>(scene, "Near", {0, 0, 5});
    EXPECT_EQ(castHits(), near) << "added after the first cast";
    near->SetEnabled(false);
    EXPECT_EQ(castHits(), far) << "disabled";
    near->SetEnabled(true);
    near->sceneObject()->SetActive(false);
    EXPECT_EQ(castHits(), far) << "its object deactivated";
    near->sceneObject()->SetActive(true);
    EXPECT_EQ(castHits(), near) << "reactivated";
    // The sphere's own object stays active; only its new ancestor is inactive, so a change of
    // parent has to count as a change of activity.
    near->transform()->SetParent(&hidden->transform());
    EXPECT_EQ(castHits(), far) << "moved under an inactive object";
    hidden->SetActive(true);
    EXPECT_EQ(castHits(), near) << "that object shown";
    // A plain field with no setter to announce the change, yet the two casts below must disagree
    // about the sphere at once.
    near->sceneObject()->layer = 2;
    EXPECT_EQ(castHits(), near) << "an explicit mask of every layer";
    EXPECT_TRUE(Physics::Raycast(scene, Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, far) << "the default mask, after a change of layer";
}

TEST(PhysicsRaycast, EqualDistancesGoToTheEarlierObjectWhateverCameBackFirst) {
    Scene scene("test");
    auto* first = AddShape<SphereCollider>(scene, "First", {0, 0, 5});
    auto* second = AddShape<SphereCollider>(scene, "Second", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Cast(scene, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, first);
    // Both go away and come back in reverse, so a list kept in order of arrival would now have the
    // second sphere first. The tie must still go to the object created first.
    first->sceneObject()->SetActive(false);
    second->sceneObject()->SetActive(false);
    second->sceneObject()->SetActive(true);
    first->sceneObject()->SetActive(true);
    ASSERT_TRUE(Cast(scene, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, first);
}

TEST(PhysicsRaycast, MaxDistanceIsInclusiveAndBounded) {
    Scene scene("test");
    AddShape<BoxCollider>(scene, "Box", {0, 0, 10});  // front face at 9.5
    RaycastHit hit;
    EXPECT_FALSE(Cast(scene, {0, 0, 0}, {0, 0, 1}, hit, 9.4f));
    // Exactly the distance to the face, so the limit itself counts as reached. 9.5 has an exact
    // float value, which keeps this comparison from hanging on rounding.
    EXPECT_TRUE(Cast(scene, {0, 0, 0}, {0, 0, 1}, hit, 9.5f));
    EXPECT_TRUE(Cast(scene, {0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_FALSE(Cast(scene, {0, 0, 0}, {0, 0, 1}, hit, -1.0f));
    // A zero vector can't be normalised without dividing by zero; such a ray has to miss, not
    // spread NaN into the result.
    EXPECT_FALSE(Cast(scene, {0, 0, 0}, {0, 0, 0}, hit)) << "zero direction";
}

TEST(PhysicsRaycast, DegenerateShapesNeverHitOrCrash) {
    Scene scene("test");
    auto* flat = AddShape<BoxCollider>(scene, "Flat", {0, 0, 5});
    // A scale of zero leaves a world matrix that has no inverse, so the ray can't be taken into
    // the box's local space in the usual way.
    flat->transform()->localScale = glm::vec3(0.0f);
    auto* dot = AddShape<SphereCollider>(scene, "Dot", {0, 0, 6});
    dot->radius = 0.0f;
    RaycastHit hit;
    EXPECT_FALSE(Cast(scene, {0, 0, 0}, {0, 0, 1}, hit));
}

// The physics step takes bounds from matrices it shares among colliders; they must be the
// bounds the shapes report, under turned, scaled and moved parents, and for shapes whose
// scale along the axis is zero.
TEST(PhysicsRaycast, BoundsFromTheWorldMatrixAreTheShapesBounds) {
    struct Case {
        const char* what;
        glm::vec3 parentScale;
        glm::vec3 childScale;
        int direction;
    };
    const Case cases[] = {
        {"unscaled", {1, 1, 1}, {1, 1, 1}, 1},
        {"uniform parent scale", {2, 2, 2}, {1, 1, 1}, 1},
        {"stretched child", {1, 1, 1}, {1, 3, 0.5f}, 2},
        {"flattened along the axis", {1, 1, 1}, {1, 0, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene("test");
        SceneObject* parent = scene.CreateObject("Parent");
        parent->transform().localPosition = {3, -1, 2};
        parent->transform().localRotation = Quaternion::Euler(10.0f, 35.0f, -20.0f);
        parent->transform().localScale = c.parentScale;
        auto* capsule = AddShape<CapsuleCollider>(scene, "Capsule", {0.5f, 1, -2});
        // On the same object as the capsule, so one world matrix serves both shapes, as it does
        // when a step shares it.
        auto* box = capsule->sceneObject()->AddBehaviour<BoxCollider>();
        box->center = {0.2f, 0.1f, 0};
        box->size = {1, 2, 3};
        capsule->transform()->SetParent(&parent->transform(), false);
        capsule->transform()->localRotation = Quaternion::Euler(0.0f, 0.0f, 30.0f);
        capsule->transform()->localScale = c.childScale;
        capsule->radius = 0.5f;
        capsule->height = 3.0f;
        capsule->direction = c.direction;
        capsule->center = {0, 0.25f, 0};

        // Taken after every transform change above, as a matrix read earlier would describe an old
        // pose. In the flattened row its y column is zero, so the capsule's axis can't be found by
        // normalising that column.
        const glm::mat4 toWorld = capsule->transform()->LocalToWorldMatrix();
        const Bounds fromMatrix = capsule->WorldBoundsUnder(toWorld);
        const Bounds reported = capsule->WorldBounds();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(fromMatrix.Min()[i], reported.Min()[i], 1e-4f) << "axis " << i;
            EXPECT_NEAR(fromMatrix.Max()[i], reported.Max()[i], 1e-4f) << "axis " << i;
        }
        // Compared exactly, unlike the capsule: for a box both calls have to come to the very same
        // floats, not just close ones.
        EXPECT_EQ(box->WorldBoundsUnder(toWorld).Min(), box->WorldBounds().Min());
        EXPECT_EQ(box->WorldBoundsUnder(toWorld).Max(), box->WorldBounds().Max());
    }
}

// Casts that pass far from a box are turned away before the exact test; none that reaches
// the box may be. Under a stretched, turned parent (so the box is skewed) every ray aimed
// just inside a corner, from many sides, still hits.
TEST(PhysicsRaycast, RaysThatJustReachASkewedBoxCornerStillHit) {
    Scene scene("test");
    SceneObject* parent = scene.CreateObject("Parent");
    // The uneven scale acts after the child's 45 degree turn, so the box's x and z edges stop
    // being perpendicular: (3c, 0, -s) and (3s, 0, c) have a dot product of 8cs = 4.
    parent->transform().localScale = {3.0f, 0.5f, 1.0f};
    parent->transform().localRotation = Quaternion::Euler(0.0f, 0.0f, 30.0f);
    parent->transform().localPosition = {1.0f, 2.0f, 3.0f};
    SceneObject* child = scene.CreateObject("Box", &parent->transform());
    child->transform().localRotation = Quaternion::Euler(0.0f, 45.0f, 0.0f);
    auto* box = child->AddBehaviour<BoxCollider>();
    box->center = {0.2f, 0.0f, -0.1f};
    box->size = {1.0f, 2.0f, 0.5f};
    const glm::mat4 toWorld = child->transform().LocalToWorldMatrix();
    const glm::vec3 sides[] = {{1, 0, 0},  {-1, 0, 0},   {0, 1, 0},  {0, -1, 0},
                               {0, 0, 1},  {0, 0, -1},   {1, 1, 1},  {-1, 1, -1},
                               {1, -1, 1}, {-1, -1, -1}, {2, 1, -3}, {-3, 2, 1}};
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner choose the sign on x, y and z: 5 is binary 101 and gives (1,
        // -1, 1).
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        // Two percent inside the corner, so a ray that reaches the point must have crossed the
        // surface. With all signs positive, x is 0.2 + 0.5 * 0.98 = 0.69.
        const glm::vec3 local = box->center + sign * box->size * 0.5f * 0.98f;
        const glm::vec3 target = glm::vec3(toWorld * glm::vec4(local, 1.0f));
        for (glm::vec3 side : sides) {
            SCOPED_TRACE(testing::Message() << "corner " << corner << " from " << side.x << ","
                                            << side.y << "," << side.z);
            const glm::vec3 origin = target + glm::normalize(side) * 20.0f;
            // The box is asked directly, so the scene's layer and activity rules play no part. The
            // limit equals the distance to the target, so the hit has to come before the point
            // inside.
            RaycastHit hit;
            // Either the ray enters the box on its way to the point inside, or it starts in it.
            if (box->Raycast(Ray(origin, target - origin), 20.0f, hit)) continue;
            // Reached only on a miss. The origin is taken back to local space, where the box is
            // axis-aligned and a check of its limits is enough. The box is under 7 units across
            // and the origin 20 from a point in it, so a miss fails here.
            const glm::vec3 o = glm::vec3(glm::inverse(toWorld) * glm::vec4(origin, 1.0f));
            const glm::vec3 lo = box->center - box->size * 0.5f,
                            hi = box->center + box->size * 0.5f;
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(o, lo)) &&
                        glm::all(glm::lessThanEqual(o, hi)));
        }
    }
    // And a ray that passes well clear misses.
    RaycastHit hit;
    EXPECT_FALSE(Cast(scene, {50, 50, 50}, {1, 0, 0}, hit));
}
