// CharacterPutableComponent: marks an entity a dragged fisherman can be released over
// (the merge area, fishing spots, other fishermen). Its data asset decides what the
// release does.
#pragma once

#include "framework/IComponent.h"

class CharacterPutableData;

class CharacterPutableComponent : public Corvel::IComponent {
public:
    CharacterPutableData* characterPutableData = nullptr;

    template <class V>
    void Fields(V& v) {
        v("characterPutableData", characterPutableData);
    }
};
