// AnimationTrack: sampling keys and checking them. Keys are few per channel, so a walk
// from the front finds the segment faster than a search would.
#include "platform/animation/AnimationTrack.h"

#include <cmath>
#include <cstdio>

#include "platform/content/ContentReport.h"
#include "platform/content/JsonPointer.h"

namespace {
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
}  // namespace

int AnimationTrack::Channels() const {
    // The channel values are single bits, so they combine without clashing: position and scale
    // keys together give 5.
    return (position.empty() ? 0 : Position) | (rotation.empty() ? 0 : Rotation) |
           (scale.empty() ? 0 : Scale);
}

glm::vec3 AnimationTrack::Sample(const std::vector<AnimationKey>& keys, float t, bool linear,
                                 glm::vec3 rest) {
    if (keys.empty()) return rest;
    // Written as a negation so that a NaN time also lands on the first key.
    if (!(t > keys.front().time)) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& b = keys[i];
        // A time equal to a key's belongs to the segment after it. With two keys at 0.5, sampling
        // at 0.5 passes both and starts from the second, which makes a clean jump.
        if (t >= b.time) continue;
        const AnimationKey& a = keys[i - 1];
        const float span = b.time - a.time;
        // A NaN key time fails the test, and the sample takes b's value instead of dividing by
        // NaN.
        float u = span > 0.0f ? (t - a.time) / span : 1.0f;
        // Flattens the slope at both ends: u of 0.25 becomes 0.15625, while 0.5 stays 0.5.
        if (!linear) u = u * u * (3.0f - 2.0f * u);
        return a.value + (b.value - a.value) * u;
    }
    return keys.back().value;
}

void AnimationTrack::Check(ContentReport& report, const std::string& file,
                           const std::string& at) const {
    if (Channels() == 0)
        report.Add(file, at,
                   "track \"" + path + "\" has no keys: give it position, rotation or scale keys");
    // The name doubles as the JSON member in the reported pointer; the keys are references, so
    // nothing is copied.
    const struct {
        const char* name;
        const std::vector<AnimationKey>& keys;
    } channels[] = {{"position", position}, {"rotation", rotation}, {"scale", scale}};
    for (const auto& channel : channels) {
        float previous = 0.0f;
        for (std::size_t i = 0; i < channel.keys.size(); ++i) {
            const AnimationKey& key = channel.keys[i];
            const std::string pointer =
                JsonPointer::Index(JsonPointer::Member(at, channel.name), i);
            // Negated so that a NaN time is reported too.
            if (!(key.time >= 0.0f && key.time <= 1.0f))
                report.Add(file, pointer + "/time",
                           "key time " + Number(key.time) +
                               " is outside the clip: times are 0 (start) to 1 (end)");
            else if (i > 0 && key.time < previous)
                report.Add(file, pointer + "/time",
                           "key time " + Number(key.time) + " comes before the key above it (" +
                               Number(previous) + "): keys go in time order");
            // Only times in range become the reference: after 0.2, a stray 5 is reported once and
            // a following 0.4 is still compared with 0.2. Equal times pass.
            if (key.time >= 0.0f && key.time <= 1.0f) previous = key.time;
            for (int axis = 0; axis < 3; ++axis)
                if (!std::isfinite(key.value[axis])) {
                    // One report per key is enough, however many axes are bad.
                    report.Add(file, pointer + "/value", "a key's value is not a number");
                    break;
                }
        }
    }
}
