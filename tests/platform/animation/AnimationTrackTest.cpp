// AnimationTrack: sampling keys (linear and eased, before, between and after them) and the
// checks that name a broken key by its pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/animation/AnimationTrack.h"
#include "platform/animation/AnimatorController.h"
#include "platform/content/ContentReport.h"
#include "platform/math/AnimationCurve.h"

namespace {
// Tests keyframe tracks from two sides: the values that sampling gives at chosen times, and the
// problems a controller's check reports for bad keys. Sampling is held against numbers worked out
// from these keys, and against AnimationCurve as a second measure of the easing. The check test
// builds a controller in memory with one good track and three faulty ones, then compares the whole
// report as text, so the order, the pointers and the wording all count.
const std::vector<AnimationKey> kKeys = {
    {0.0f, {0.0f, 0.0f, 0.0f}}, {0.5f, {10.0f, 0.0f, -4.0f}}, {1.0f, {0.0f, 2.0f, 0.0f}}};

struct SampleCase {
    float t;
    bool linear;
    glm::vec3 expected;
};

std::vector<std::string> Lines(const ContentReport& report) {
    std::vector<std::string> lines;
    for (const auto& p : report.Problems()) lines.push_back(p.ToString());
    return lines;
}
}  // namespace

TEST(AnimationTrackSample, GivesKnownValuesBeforeBetweenAndAfterTheKeys) {
    // The segments are half a second long, so 0.125 is u = 0.25. Linear gives 10 × 0.25 = 2.5, and
    // eased gives 10 × (0.1875 - 0.03125) = 1.5625.
    const SampleCase cases[] = {
        {-1.0f, true, {0.0f, 0.0f, 0.0f}},          // before the first key: its value
        {0.125f, true, {2.5f, 0.0f, -1.0f}},        // a quarter into the first segment
        {0.125f, false, {1.5625f, 0.0f, -0.625f}},  // eased: 3u² - 2u³ at u = 0.25
        {0.5f, false, {10.0f, 0.0f, -4.0f}},        // on a key
        {0.75f, true, {5.0f, 1.0f, -2.0f}},
        {0.75f, false, {5.0f, 1.0f, -2.0f}},  // the middle of a segment eases to half too
        {2.0f, true, {0.0f, 2.0f, 0.0f}},     // after the last key: its value
    };
    for (const auto& c : cases) {
        // The 9s are a fallback that no case expects, so getting them back would show that the
        // keys were ignored.
        const glm::vec3 v = AnimationTrack::Sample(kKeys, c.t, c.linear, glm::vec3(9.0f));
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(v[axis], c.expected[axis], 1e-5f) << "t " << c.t << " linear " << c.linear;
    }
    // Without keys there is no value to hold, and the fallback comes back unchanged.
    EXPECT_EQ(AnimationTrack::Sample({}, 0.3f, true, glm::vec3(9.0f)), glm::vec3(9.0f));
}

TEST(AnimationTrackSample, EasedKeysFollowTheCurvesHermiteWithFlatTangents) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0.2f, 1.0f, 0.6f, 5.0f);
    const std::vector<AnimationKey> keys = {{0.2f, glm::vec3(1.0f)}, {0.6f, glm::vec3(5.0f)}};
    // Runs from 0 to 1 although the keys cover only 0.2 to 0.6, so holding the end values is
    // compared too. At 0.4, half way, both are near 3.
    for (float t = 0.0f; t <= 1.0f; t += 0.05f)
        EXPECT_NEAR(AnimationTrack::Sample(keys, t, false, {}).y, curve.Evaluate(t), 1e-4f) << t;
}

TEST(AnimationTrackCheck, NamesEveryBrokenKeyByItsPointer) {
    AnimatorController controller;
    AnimatorState state;
    state.name = "Throw";
    AnimationTrack fine;
    fine.path = "Rod";
    // Two keys at 0.5 make a jump and are allowed. Only a time that goes backwards breaks the
    // order, so this track adds nothing to the report.
    fine.rotation = {{0.0f, {}}, {0.5f, {-40.0f, 0.0f, 0.0f}}, {0.5f, {}}, {1.0f, {}}};
    AnimationTrack broken;
    broken.path = "Body";
    // 0.2 after 0.4 breaks the order. NaN compares false with every number, so the range check has
    // to be one that still rejects it; it is reported once, as outside the clip.
    broken.position = {{0.4f, {}}, {0.2f, {}}, {std::nanf(""), {}}};
    broken.scale = {{0.0f, {1.0f, std::numeric_limits<float>::infinity(), 1.0f}}, {1.2f, {}}};
    AnimationTrack empty;
    empty.path = "Head";
    AnimationTrack again;
    again.path = "Rod";
    again.scale = {{0.0f, glm::vec3(1.0f)}};
    // Places in this list become the numbers in the pointers: the second "Rod" is reported at 3
    // and refers back to the first at 0.
    state.tracks = {fine, broken, empty, again};
    // Idle comes first so that the faulty state is states/1, which a pointer with a fixed 0 would
    // not match.
    controller.states = {AnimatorState{"Idle"}, state};

    ContentReport report;
    controller.Check(report, "content/animators/F.json");
    const std::string at = "content/animators/F.json:/states/1/tracks/";
    EXPECT_EQ(Lines(report),
              (std::vector<std::string>{
                  at + "1/position/1/time: key time 0.2 comes before the key above it (0.4): keys "
                       "go in time order",
                  at + "1/position/2/time: key time nan is outside the clip: times are 0 (start) "
                       "to 1 (end)",
                  at + "1/scale/0/value: a key's value is not a number",
                  at + "1/scale/1/time: key time 1.2 is outside the clip: times are 0 (start) to "
                       "1 (end)",
                  at + "2: track \"Head\" has no keys: give it position, rotation or scale keys",
                  at + "3/path: state \"Throw\" already has a track for \"Rod\" (tracks/0): put "
                       "its channels in one track",
              }));
}
