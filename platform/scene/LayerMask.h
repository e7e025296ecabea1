// LayerMask: a set of layers as 32 bits, bit n for layer n, the way ray casts and
// touch filters take them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Layers.h"

struct LayerMask {
    int value = 0;

    bool Contains(int layer) const {
        return layer >= 0 && layer < Layers::Count &&
               ((static_cast<unsigned>(value) >> layer) & 1u) != 0;
    }
    void Add(int layer) {
        if (layer >= 0 && layer < Layers::Count)
            value = static_cast<int>(static_cast<unsigned>(value) | (1u << layer));
    }

    static LayerMask FromLayer(int layer) {
        LayerMask mask;
        mask.Add(layer);
        return mask;
    }
    // Unknown names are left out.
    static LayerMask FromNames(std::initializer_list<std::string_view> names) {
        LayerMask mask;
        for (std::string_view name : names) mask.Add(Layers::NameToLayer(name));
        return mask;
    }
    static LayerMask FromNames(const std::vector<std::string>& names) {
        LayerMask mask;
        for (const std::string& name : names) mask.Add(Layers::NameToLayer(name));
        return mask;
    }

    friend bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }
};
