// Rotation helpers against values worked out by hand in the engine's convention
// (left-handed, y up, z forward; Euler z first, then x, then y).
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Rotations are checked in two ways: by turning a known axis and comparing vectors, or by
// measuring the angle left between two quaternions. The Euler tests fix the order and signs of the
// convention, and many later tests then use Quaternion::Euler to state the rotation they expect. A
// mistake in Euler or Angle can therefore make tests of other helpers fail, so look at their own
// tests first. The remaining tests cover building rotations from directions and blending or
// stepping between them.
constexpr float kTolerance = 1e-5f;

// Compares component by component, so a failure names the axis that is off; `what` tells which
// table row was being checked.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what = "",
                float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Angles read back from a rotation carry float noise of a few 1e-5 degrees.
void ExpectDegrees(glm::vec3 actual, glm::vec3 expected) {
    // The tolerance is a hundred times wider than the default because these values are degrees,
    // not unit vectors. Angles are compared as plain numbers, so 359.9999 does not match 0.
    ExpectNear(actual, expected, "degrees", 1e-3f);
}

// Compares the angle between the rotations in degrees rather than their components, because q and
// -q have opposite components yet turn everything alike. A NaN angle fails too, since the
// less-than is then false.
void ExpectSameRotation(glm::quat actual, glm::quat expected, const std::string& what = "") {
    EXPECT_LT(Quaternion::Angle(actual, expected), 1e-3f) << what;
}

// Positive turns follow from these axes: yaw takes forward to right, pitch takes forward to down,
// roll takes right to up.
const glm::vec3 kRight{1, 0, 0}, kUp{0, 1, 0}, kForward{0, 0, 1};

TEST(Quaternion, EulerTurnsAxesTheEngineWay) {
    struct Case {
        glm::vec3 euler, input, output;
    };
    // The combined rows tell the order apart. For (90, 90, 0), pitch first sends forward to down,
    // and yaw leaves down where it is. With yaw first, forward would become right, and pitch would
    // leave it there.
    const Case cases[] = {
        {{0, 90, 0}, kForward, kRight},    // yaw right
        {{0, -90, 0}, kForward, -kRight},  // yaw left
        {{90, 0, 0}, kForward, -kUp},      // pitch down
        {{-90, 0, 0}, kForward, kUp},      // pitch up
        {{0, 0, 90}, kRight, kUp},         // roll
        {{0, 180, 0}, kRight, -kRight},
        // The order shows when axes combine: z first, then x, then y.
        {{90, 90, 0}, kForward, -kUp},
        {{0, 90, 90}, kUp, kForward},
        {{90, 0, 90}, kRight, kForward},
    };
    for (const Case& c : cases) {
        std::string what = "Euler(" + std::to_string(c.euler.x) + ", " + std::to_string(c.euler.y) +
                           ", " + std::to_string(c.euler.z) + ")";
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.output, what);
    }
}

TEST(Quaternion, EulerIsYawTimesPitchTimesRoll) {
    glm::vec3 e{30, 45, 60};
    // In a quaternion product the rightmost factor acts on the vector first, so this applies z,
    // then x, then y.
    glm::quat composed = Quaternion::AngleAxis(e.y, kUp) * Quaternion::AngleAxis(e.x, kRight) *
                         Quaternion::AngleAxis(e.z, kForward);
    ExpectSameRotation(Quaternion::Euler(e), composed);
    // The reversed product must differ by more than one degree, which shows that these angles can
    // tell the two orders apart.
    EXPECT_GT(Quaternion::Angle(Quaternion::Euler(e), Quaternion::AngleAxis(e.z, kForward) *
                                                          Quaternion::AngleAxis(e.x, kRight) *
                                                          Quaternion::AngleAxis(e.y, kUp)),
              1.0f);
}

TEST(Quaternion, ToEulerGivesBackAnglesInZeroTo360) {
    struct Case {
        glm::vec3 in, out;
    };
    // Negative angles come back with 360 added and whole turns come back as 0. Pitch stays within
    // 90 degrees of level in these rows; beyond that the same rotation is written with other
    // angles.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 270, 0}, {0, 270, 0}},
        {{45, 180, 0}, {45, 180, 0}},
        {{0, 0, -90}, {0, 0, 270}},
        {{89, 10, 20}, {89, 10, 20}},
        {{360, 720, -360}, {0, 0, 0}},
    };
    for (const Case& c : cases) ExpectDegrees(Quaternion::ToEuler(Quaternion::Euler(c.in)), c.out);
    // Out-of-range pitch comes back as the same rotation written the other way.
    glm::quat over = Quaternion::Euler(100, 0, 0);
    // Pitching 100 degrees goes 10 past straight down, so the result faces backwards and upside
    // down. That equals a pitch of 80 with yaw and roll both at 180.
    ExpectDegrees(Quaternion::ToEuler(over), {80, 180, 180});
}

TEST(Quaternion, ToEulerAtStraightUpOrDownKeepsTheRotation) {
    // At a pitch of 90 or -90, yaw and roll turn about the same vertical line, so their separate
    // values cannot be recovered. (90, 30, 20) is the same rotation as (90, 10, 0), and (-90, 10,
    // 50) the same as (-90, 60, 0). The test therefore compares rotations, not angles.
    for (glm::vec3 e : {glm::vec3(90, 30, 0), glm::vec3(90, 30, 20), glm::vec3(-90, 10, 50)}) {
        glm::quat q = Quaternion::Euler(e);
        glm::vec3 back = Quaternion::ToEuler(q);
        ExpectSameRotation(Quaternion::Euler(back), q);
        EXPECT_EQ(back.z, 0.0f) << "the roll folds into the yaw";
    }
    ExpectDegrees(Quaternion::ToEuler(Quaternion::Euler(90, 30, 0)), {90, 30, 0});
}

TEST(Quaternion, AngleAxisNormalisesTheAxis) {
    // An axis of length 5 must turn as far as one of length 1; used unscaled, it would give a
    // quaternion that is not a unit one.
    ExpectSameRotation(Quaternion::AngleAxis(90, {0, 5, 0}), Quaternion::Euler(0, 90, 0));
    // A zero axis has no direction to normalise, so the result is no rotation, whatever the angle.
    ExpectSameRotation(Quaternion::AngleAxis(45, {0, 0, 0}), Quaternion::Identity());
}

TEST(Quaternion, LookRotationPointsPlusZAlongForward) {
    ExpectSameRotation(Quaternion::LookRotation(kRight), Quaternion::Euler(0, 90, 0));
    ExpectSameRotation(Quaternion::LookRotation(-kForward), Quaternion::Euler(0, 180, 0));
    ExpectSameRotation(Quaternion::LookRotation(kForward), Quaternion::Identity());
    // None of these directions has unit length, and the last is almost straight down, close to
    // where forward and up no longer define a sideways axis.
    for (glm::vec3 f : {glm::vec3(1, 1, 0), glm::vec3(-3, 2, 5), glm::vec3(0, -1, 0.01f)}) {
        glm::quat q = Quaternion::LookRotation(f);
        ExpectNear(q * kForward, glm::normalize(f));
        EXPECT_NEAR((q * kRight).y, 0.0f, kTolerance) << "no roll: right stays level";
        // Together with a level right axis, this rules out a result that faces the right way but
        // hangs upside down.
        EXPECT_GT((q * kUp).y, 0.0f);
    }
}

TEST(Quaternion, LookRotationHonoursUpAndDegenerateInput) {
    // Up is given as right, so the view still faces forward but is rolled until its own up points
    // right.
    glm::quat rolled = Quaternion::LookRotation(kForward, kRight);
    ExpectNear(rolled * kUp, kRight);
    ExpectSameRotation(Quaternion::LookRotation(glm::vec3(0)), Quaternion::Identity());
    // Forward along up: still faces forward, just without a defined roll.
    ExpectNear(Quaternion::LookRotation(kUp) * kForward, kUp);
    // Here forward and the default up are parallel, so their cross product is zero and gives no
    // right axis. Facing the asked direction is all that is checked.
    ExpectNear(Quaternion::LookRotation(-kUp) * kForward, -kUp);
}

TEST(Quaternion, FromToRotationTurnsTheShortestWay) {
    ExpectNear(Quaternion::FromToRotation(kForward, kRight) * kForward, kRight);
    // Opposite directions also have a zero cross product, and many axes would do for the half
    // turn. The test checks where the vector ends up, not which axis was used. Two different axes
    // are tried, so one fixed choice of turning axis would fail for at least one of them if it lay
    // along the input.
    ExpectNear(Quaternion::FromToRotation(kForward, -kForward) * kForward, -kForward);
    ExpectNear(Quaternion::FromToRotation(kRight, -kRight) * kRight, -kRight);
    // The target has length 1.41, not 1, so the 45 degrees come out right only if length does not
    // affect the angle.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(),
                                  Quaternion::FromToRotation(kUp, glm::vec3(1, 1, 0))),
                45.0f, 1e-3f);
}

TEST(Quaternion, NlerpEndsAndMiddle) {
    glm::quat a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Nlerp(a, b, 0.0f), a);
    ExpectSameRotation(Quaternion::Nlerp(a, b, 1.0f), b);
    ExpectSameRotation(Quaternion::Nlerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // A plain blend of two unit quaternions is shorter than 1, so this shows that the result is
    // normalised again.
    EXPECT_NEAR(glm::length(Quaternion::Nlerp(a, b, 0.3f)), 1.0f, kTolerance);
    ExpectSameRotation(Quaternion::Nlerp(a, b, -1.0f), a, "t is clamped");
    ExpectSameRotation(Quaternion::Nlerp(a, b, 2.0f), b, "t is clamped");
    // A linear blend is not constant-speed: a third of 90 degrees is about 29.28.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Nlerp(a, b, 1.0f / 3.0f)), 29.28f, 0.01f);
}

TEST(Quaternion, BlendsTakeTheShortWayWhateverTheSign) {
    glm::quat a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 50, 0);
    // Negating b leaves its rotation alone but flips the sign of the dot product. Blending the raw
    // components of a and -b would give a yaw of 210 instead of 30, so one side has to be negated
    // first.
    ExpectSameRotation(Quaternion::Nlerp(a, -b, 0.5f), Quaternion::Euler(0, 30, 0));
    ExpectSameRotation(Quaternion::Nlerp(-a, b, 0.5f), Quaternion::Euler(0, 30, 0));
    ExpectSameRotation(Quaternion::Slerp(a, -b, 0.5f), Quaternion::Euler(0, 30, 0));
    EXPECT_NEAR(Quaternion::Angle(b, -b), 0.0f, 1e-4f) << "q and -q are one rotation";
    // 350 and 10 degrees are 20 apart: the blend goes through 0, not 180.
    ExpectSameRotation(
        Quaternion::Nlerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f),
        Quaternion::Identity());
}

TEST(Quaternion, SlerpMovesAtConstantSpeed) {
    glm::quat a = Quaternion::Identity(), b = Quaternion::Euler(0, 90, 0);
    // The angle covered is proportional to t, for example 22.5 degrees at 0.25, which Nlerp does
    // not guarantee.
    for (float t : {0.0f, 0.25f, 1.0f / 3.0f, 0.9f, 1.0f})
        EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, t)), 90.0f * t, 1e-3f) << t;
    ExpectSameRotation(Quaternion::Slerp(a, b, 3.0f), b, "t is clamped");
    // The unclamped form carries on at the same speed: twice a 90 degree turn is 180.
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    // Equal ends have no angle between them, and the usual slerp formula would divide by the sine
    // of zero.
    ExpectSameRotation(Quaternion::Slerp(b, b, 0.5f), b);
}

TEST(Quaternion, AngleIsExactForSmallAndLargeTurns) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f,
                1e-4f);
    // The cosine of half this angle rounds to exactly 1 in a float, so an arccosine of the dot
    // product would give 0 and fail here.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 0), Quaternion::Euler(0, 0, 0.01f)),
                0.01f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 180, 0)), 180.0f,
                1e-3f);
    // The result is the shorter way round: a turn of 270 degrees is 90 the other way.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 270, 0)), 90.0f,
                1e-3f);
}

TEST(Quaternion, RotateTowardsStepsWithoutOvershoot) {
    glm::quat from = Quaternion::Identity(), to = Quaternion::Euler(0, 90, 0);
    // The step is in degrees, not a fraction: 30 of the 90 degrees are covered.
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 30.0f), Quaternion::Euler(0, 30, 0));
    // A step longer than the angle left gives back the target exactly, so repeated calls can
    // arrive instead of stopping just short.
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 100.0f), to);
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 0.0f), from);
    // With no angle left, working out the fraction as step over angle would divide by zero; the
    // target comes back unchanged.
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5.0f), to);
}

}  // namespace
