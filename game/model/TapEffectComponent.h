// TapEffectComponent: a ripple animated through its renderer's property block.
#pragma once

#include "framework/IComponent.h"

class Renderer;

class TapEffectComponent : public Corvel::IComponent {
public:
    Renderer* tapEffectRenderer = nullptr;
    float proceed = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("tapEffectRenderer", tapEffectRenderer);
        v("proceed", proceed);
    }
};
