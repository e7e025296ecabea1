// The key-value half every backend shares, and the process-wide store.
#include "platform/store/PreferenceStore.h"

#include "platform/store/MemoryPreferenceStore.h"

namespace {
// Built on the first call, so the slot is ready even for code that runs during static
// initialisation.
std::unique_ptr<PreferenceStore>& CurrentSlot() {
    static std::unique_ptr<PreferenceStore> current;
    return current;
}
}  // namespace

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
    auto it = values.find(key);
    // A key that holds an empty string counts as found and does not fall back to the default.
    return it == values.end() ? defaultValue : it->second;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return values.count(key) > 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    values.erase(key);
}

PreferenceStore& PreferenceStore::Current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = std::make_unique<MemoryPreferenceStore>();
    return *slot;
}

void PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore> store) {
    // The old store is destroyed here, so references taken earlier from Current() dangle; its
    // values are not carried over.
    CurrentSlot() = std::move(store);
}
