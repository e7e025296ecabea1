#include "platform/store/MemoryPreferenceStore.h"

std::string MemoryPreferenceStore::GetString(const std::string& key,
                                             const std::string& defaultValue) const {
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
}

bool MemoryPreferenceStore::HasKey(const std::string& key) const {
    return values.count(key) > 0;
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) {
    values.erase(key);
}

bool MemoryPreferenceStore::Save() {
    ++saveCount;
    if (saveResult) saved = values;
    return saveResult;
}
