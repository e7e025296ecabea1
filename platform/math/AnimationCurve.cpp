// AnimationCurve evaluation. Between keys a and b, with s the normalised time and
// d = b.time - a.time, the value is the cubic Hermite
//   h00(s) a.value + h10(s) d a.outTangent + h01(s) b.value + h11(s) d b.inTangent.
#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    const Keyframe& first = keys.front();
    const Keyframe& last = keys.back();
    if (!(time > first.time)) return first.value;  // also a NaN time
    if (time >= last.time) return last.value;

    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    std::size_t index = static_cast<std::size_t>(after - keys.begin());
    index = std::clamp<std::size_t>(index, 1, keys.size() - 1);
    const Keyframe& a = keys[index - 1];
    const Keyframe& b = keys[index];

    float span = b.time - a.time;
    if (!(span > 0.0f)) return b.value;  // keys out of order or on the same time
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    at = keys.insert(at, key);
    return static_cast<int>(at - keys.begin());
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}});
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}});
    return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}
