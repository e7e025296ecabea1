// AnimationTrack: how one object of an animated tree moves during a clip. The object is
// addressed by its path below the animator's object ("Rod/Pole"; "" is the animator's own
// object). Each channel is a list of keys at normalised clip times (0 to 1, so a clip keeps
// its shape when its state's length is tuned) and holds offsets from the object's rest
// pose: positions are added to it, Euler angles (degrees) turn after its rotation, scales
// multiply it. A channel without keys is left to whatever else moves the object.
//
// Between keys a track moves in straight lines (`linear`) or eases out of each key and
// into the next (the Hermite of AnimationCurve with flat tangents), so poses hold for a
// moment at every key. Before the first key and after the last the end values hold.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

class ContentReport;

struct AnimationKey {
    float time = 0.0f;  // normalised clip time, 0 to 1
    glm::vec3 value{0.0f};

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
    }
};

struct AnimationTrack {
    enum Channel { Position = 1, Rotation = 2, Scale = 4 };

    std::string path;
    bool linear = false;
    std::vector<AnimationKey> position;  // added to the rest position
    std::vector<AnimationKey> rotation;  // Euler degrees, turned after the rest rotation
    std::vector<AnimationKey> scale;     // multiplies the rest scale

    template <class V>
    void Fields(V& v) {
        v("path", path);
        v("linear", linear);
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
    }

    // The channels that have keys, as a mask of Channel.
    int Channels() const;

    // The keys' value at normalised time t; `rest` without keys.
    static glm::vec3 Sample(const std::vector<AnimationKey>& keys, float t, bool linear,
                            glm::vec3 rest);

    // Reports keys that cannot be played as authored: times outside 0..1 or out of order,
    // values that are not numbers, and a track with no keys at all. `at` is the track's
    // JSON pointer in `file`.
    void Check(ContentReport& report, const std::string& file, const std::string& at) const;
};
