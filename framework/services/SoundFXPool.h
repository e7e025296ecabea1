// SoundFXPool: the effect sources made for one clip, and when the clip last started.
#pragma once

#include <vector>

class AudioSource;

namespace Corvel {

struct SoundFXPool {
    float lastPlayedTime = 0.0f;  // seconds since the level was loaded
    std::vector<AudioSource*> sources;
};

}  // namespace Corvel
