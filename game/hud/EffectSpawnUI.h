// EffectSpawnUI: the UI rectangle under which floating money texts are placed.
#pragma once

#include "platform/scene/Behaviour.h"

class RectTransform;

class EffectSpawnUI : public Behaviour {
public:
    RectTransform* effectSpawnRootTransform = nullptr;

    template <class V>
    void Fields(V& v) {
        v("effectSpawnRootTransform", effectSpawnRootTransform);
    }
};
