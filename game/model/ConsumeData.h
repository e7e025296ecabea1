// ConsumeData: one price growth step of an upgrade, applied from `applyStartNumber` on:
// a curve read at level ÷ 100, an addend or a factor.
#pragma once

#include "game/model/ApplyType.h"
#include "platform/math/AnimationCurve.h"

struct ConsumeData {
    ApplyType applyType = ApplyType::Curve;
    int applyStartNumber = 0;
    float applyNumber = 0.0f;
    AnimationCurve curve;

    template <class V>
    void Fields(V& v) {
        v("applyType", applyType);
        v("applyStartNumber", applyStartNumber);
        v("applyNumber", applyNumber);
        v("curve", curve);
    }
};
