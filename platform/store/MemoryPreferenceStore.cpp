#include "platform/store/MemoryPreferenceStore.h"

#include <algorithm>

bool MemoryPreferenceStore::Save() {
    ++saveCount;
    if (!saveResult) return false;
    // The same keys as last time (every save but the first few): copy the values into
    // the strings already held, which keeps their buffers instead of allocating anew.
    const auto& values = Values();
    const bool sameKeys =
        saved.size() == values.size() &&
        std::equal(saved.begin(), saved.end(), values.begin(),
                   [](const auto& a, const auto& b) { return a.first == b.first; });
    if (!sameKeys) {
        saved = values;
        return true;
    }
    auto to = saved.begin();
    for (const auto& entry : values) (to++)->second = entry.second;
    return true;
}
