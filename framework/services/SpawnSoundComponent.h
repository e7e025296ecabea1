// SpawnSoundComponent: the clip the sound service plays when the entity is announced.
#pragma once

#include "framework/IComponent.h"
#include "platform/audio/AudioClip.h"

namespace Corvel {

class SpawnSoundComponent : public IComponent {
public:
    AudioClip* spawnSound = nullptr;

    template <class V>
    void Fields(V& v) {
        v("spawnSound", spawnSound);
    }
};

}  // namespace Corvel
