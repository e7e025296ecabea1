// AnimationCurve: an authored float-to-float curve (the game's easing curves and price
// curves), evaluated by cubic Hermite interpolation between keys and held flat outside
// the first and last key. Keys are expected in time order (AddKey keeps them so).
#pragma once

#include <vector>

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) : keys(std::move(keys)) {}

    std::vector<Keyframe> keys;

    template <class V>
    void Fields(V& v) {
        v("keys", keys);
    }

    // 0 without keys; an infinite tangent holds the left key's value (a step).
    float Evaluate(float time) const;
    // Inserts in time order (after keys of the same time); returns its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

    // A straight line from (t0, v0) to (t1, v1); a single key when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, S-shaped between; a single key when t0 == t1.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
};
