// SpawnSoundComponent: the clip the sound service plays when the entity is announced.
#pragma once

#include "framework/IComponent.h"

class AudioClip;

namespace Corvel {

class SpawnSoundComponent : public IComponent {
public:
    AudioClip* spawnSound = nullptr;

    // The engine has no audio clips yet, so the clip cannot be authored: it stays out of
    // the field list until it can be (the game registers no sound service anyway).
    template <class V>
    void Fields(V&) {}
};

}  // namespace Corvel
