// RopeCursor: the rope kit's length cursor. A net sets the length of each of its ropes
// through one; the rope drawing reads it. Lengths are kept as asked, even at or below
// zero (a finished net waiting off screen asks for those); EffectiveLength is what a
// rope can show.
#pragma once

#include <algorithm>

#include "platform/scene/Behaviour.h"

class RopeCursor : public Behaviour {
public:
    float currentLength = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("currentLength", currentLength);
    }

    void ChangeLength(float length) { currentLength = length; }
    float EffectiveLength() const { return std::max(currentLength, 0.0f); }
};
