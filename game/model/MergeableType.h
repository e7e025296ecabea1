// MergeableType: one fisherman level. Two fishermen merge only when they share this very
// asset; `nextPrefab` is the merged fisherman's template, null at the top of the ladder.
#pragma once

#include "platform/content/DataAsset.h"

namespace Corvel {
class EntityComponent;
}

class MergeableType : public DataAsset {
public:
    Corvel::EntityComponent* nextPrefab = nullptr;

    template <class V>
    void Fields(V& v) {
        v("nextPrefab", nextPrefab);
    }
};
