// Curve evaluation against polynomials the Hermite form reproduces exactly, the
// ready-made shapes, and input that must not produce NaN.
#include "platform/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Curves are built from keys holding time, value, in tangent and out tangent, then sampled with
// Evaluate and compared with values known in closed form. Later tests feed in curves that could
// divide by zero or produce NaN, check where AddKey inserts, and list the field names through a
// small visitor. Each test builds its own curves, so none depends on another having run.
TEST(AnimationCurve, LinearIsAStraightLineClampedOutside) {
    AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
    struct Case {
        float t, value;
    };
    // The slope is 10 over 2 seconds, so time 2.5 gives 10 + 5 * 1.5 = 17.5. Times -5 and 100 take
    // the value of the nearest end key.
    for (Case c :
         {Case{1, 10}, Case{2, 15}, Case{2.5f, 17.5f}, Case{3, 20}, Case{-5, 10}, Case{100, 20}})
        EXPECT_NEAR(line.Evaluate(c.t), c.value, 1e-5f) << c.t;
}

TEST(AnimationCurve, EaseInOutIsSmoothstep) {
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 1.0f})
        EXPECT_NEAR(ease.Evaluate(t), t * t * (3 - 2 * t), 1e-6f) << t;
    AnimationCurve scaled = AnimationCurve::EaseInOut(2, 10, 4, 0);
    EXPECT_NEAR(scaled.Evaluate(3), 5.0f, 1e-5f);
    // Time 2.5 is a quarter of the way from 2 to 4. Smoothstep there is 0.0625 * (3 - 0.5) =
    // 0.15625, so the value falls from 10 to 8.4375.
    EXPECT_NEAR(scaled.Evaluate(2.5f), 10.0f - 10.0f * 0.15625f, 1e-5f);
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
    // x^2 on [0, 2]: slope 0 at 0 and 4 at 2; a cubic Hermite reproduces it exactly.
    AnimationCurve square({Keyframe{0, 0, 0, 0}, Keyframe{2, 4, 4, 4}});
    for (float t : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f})
        EXPECT_NEAR(square.Evaluate(t), t * t, 1e-5f) << t;

    // Three keys: each segment uses its own pair and the tangents at the shared key.
    AnimationCurve tent({Keyframe{0, 0, 1, 1}, Keyframe{1, 1, 1, -1}, Keyframe{2, 0, -1, -1}});
    // The middle key arrives with slope 1 and leaves with slope -1, so both halves are straight
    // lines. Swapping its two tangents would bend them away from 0.5.
    EXPECT_NEAR(tent.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(tent.Evaluate(1.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(tent.Evaluate(1.0f), 1.0f, 1e-5f);
}

TEST(AnimationCurve, DegenerateCurvesGiveFiniteValues) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    AnimationCurve single({Keyframe{1, 7, 0, 0}});
    EXPECT_EQ(single.Evaluate(0), 7.0f);
    EXPECT_EQ(single.Evaluate(5), 7.0f);
    // Start and end share time 1, so Linear keeps a single key instead of a segment of zero
    // length.
    EXPECT_EQ(AnimationCurve::Linear(1, 3, 1, 9).keys.size(), 1u);

    // Two keys share time 1, which makes a segment with no duration. Dividing by that duration
    // would give NaN or infinity, so sampling on it and just before it must still be finite.
    AnimationCurve sameTime(
        {Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}, Keyframe{1, 5, 0, 0}, Keyframe{2, 5, 0, 0}});
    EXPECT_TRUE(std::isfinite(sameTime.Evaluate(1.0f)));
    EXPECT_TRUE(std::isfinite(sameTime.Evaluate(0.999f)));

    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({Keyframe{0, 2, 0, inf}, Keyframe{1, 8, inf, 0}});
    EXPECT_EQ(step.Evaluate(0.5f), 2.0f) << "an infinite tangent holds the value";
    // The hold ends at the next key: its own time already gives the new value.
    EXPECT_EQ(step.Evaluate(1.0f), 8.0f);

    AnimationCurve line = AnimationCurve::Linear(0, 3, 1, 4);
    // Comparisons with NaN are false, so range checks alone may not catch it; the expected result
    // is the first key's value.
    EXPECT_EQ(line.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3.0f);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
    AnimationCurve curve;
    // AddKey returns the index where the key landed, not the new count. Adding time 0 after time 2
    // therefore gives 0 again, and time 1 then goes between them at index 1.
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(2, 30), 3) << "after the key of the same time";
    std::vector<float> times;
    for (const Keyframe& k : curve.keys) times.push_back(k.time);
    EXPECT_EQ(times, (std::vector<float>{0, 1, 2, 2}));
}

// A visitor for Fields(): it keeps the names in call order and ignores the values. The call
// operator is a template because the fields passed to it differ in type, such as the key list and
// a float.
struct NameRecorder {
    std::vector<std::string> names;
    template <class T>
    void operator()(const char* name, T&) {
        names.push_back(name);
    }
};

TEST(AnimationCurve, FieldsAreListedByName) {
    NameRecorder curveFields;
    AnimationCurve curve;
    curve.Fields(curveFields);
    EXPECT_EQ(curveFields.names, (std::vector<std::string>{"keys"}));
    NameRecorder keyFields;
    Keyframe key;
    key.Fields(keyFields);
    EXPECT_EQ(keyFields.names,
              (std::vector<std::string>{"time", "value", "inTangent", "outTangent"}));
}

}  // namespace
