// Scalar helpers and the quadratic Bezier used by every flight.
#include <gtest/gtest.h>

#include "platform/math/Bezier.h"
#include "platform/math/Mathf.h"

namespace {

// Each scalar helper is called with small inputs whose results can be checked by hand, including
// inverted ranges, empty ranges and steps longer than the distance left. The vector overloads of
// Lerp and MoveTowards are checked beside the scalar ones. The Bezier test chains two helpers:
// ControlPoint makes the middle point that Quadratic then bends the curve towards.
TEST(Mathf, ClampTable) {
    struct Case {
        float value, min, max, expected;
    };
    const Case cases[] = {
        {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10},
        {0, 0, 0, 0},  {5, 10, 0, 10},  // inverted range: min wins
    };
    // With the range 10 to 0, the value 5 is below the minimum of 10, so the result is 10.
    for (const Case& c : cases)
        EXPECT_EQ(Mathf::Clamp(c.value, c.min, c.max), c.expected) << c.value;
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::Clamp(-7, 0, 5), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

TEST(Mathf, LerpClampsItsFactorAndInverseLerpUndoesIt) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 2.0f), 4);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1.0f), 2);
    // Without the clamp the factor 2 runs past the end: 2 + (4 - 2) * 2 = 6, where Lerp stops at
    // 4.
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 2.0f), 6);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // A descending range works as well: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 10), 1);
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f) << "an empty range gives 0, not NaN";
    glm::vec3 v = Mathf::Lerp(glm::vec3(0), glm::vec3(2, 4, 6), 0.5f);
    EXPECT_EQ(v, glm::vec3(1, 2, 3));
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(10, 10, 3), 10);
    glm::vec3 step = Mathf::MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 4);
    EXPECT_EQ(step, glm::vec3(0, 0, 4));
    // The distance left is 1 and the step is 4, so the result is the target itself, compared
    // exactly.
    EXPECT_EQ(Mathf::MoveTowards(glm::vec3(1), glm::vec3(1, 1, 2), 4), glm::vec3(1, 1, 2));
    // With no distance and no step there is no direction to normalise; dividing by the length here
    // would give NaN.
    EXPECT_EQ(Mathf::MoveTowards(glm::vec3(1), glm::vec3(1), 0), glm::vec3(1));
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the values: a gap of 0.5 passes at a million, while 0.001 fails at
    // 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // Near zero a relative tolerance shrinks as well, so even this small gap counts as different.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(Mathf, AngleConversionsAndRepeat) {
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    // A negative input wraps up into the range, -10 + 360 = 350, unlike fmod, which would keep the
    // sign.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
    // The length itself wraps to 0, so the range includes 0 but not 360.
    EXPECT_FLOAT_EQ(Mathf::Repeat(360, 360), 0);
}

TEST(Bezier, QuadraticEndsMiddleAndControlPoint) {
    glm::vec3 p0{0, 0, 0}, p1{4, 0, 0};
    // The control point is the midpoint of the two ends, (2, 0, 0), lifted by the height 3 along
    // y.
    glm::vec3 control = Bezier::ControlPoint(p0, p1, 3.0f);
    EXPECT_EQ(control, glm::vec3(2, 3, 0));
    EXPECT_EQ(Bezier::Quadratic(p0, control, p1, 0.0f), p0);
    EXPECT_EQ(Bezier::Quadratic(p0, control, p1, 1.0f), p1);
    // At the middle the curve reaches half the control height.
    EXPECT_EQ(Bezier::Quadratic(p0, control, p1, 0.5f), glm::vec3(2, 1.5f, 0));
    // The weights at 0.25 are 0.75 * 0.75 = 0.5625, 2 * 0.75 * 0.25 = 0.375 and 0.25 * 0.25 =
    // 0.0625. They add up to 1 and give (3, 3.5, 4.375).
    glm::vec3 q = Bezier::Quadratic({1, 2, 3}, {5, 6, 7}, {9, 2, 1}, 0.25f);
    glm::vec3 expected =
        0.5625f * glm::vec3(1, 2, 3) + 0.375f * glm::vec3(5, 6, 7) + 0.0625f * glm::vec3(9, 2, 1);
    EXPECT_NEAR(glm::length(q - expected), 0.0f, 1e-5f);
}

}  // namespace
