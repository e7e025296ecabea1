// MemoryPreferenceStore: a preference store that keeps its keys in memory only. Used by
// tests and as the stand-in before the app installs the file store. It counts its saves
// and can be told to fail them, so callers' save paths can be checked.
#pragma once

#include <map>
#include <string>

#include "platform/store/PreferenceStore.h"

class MemoryPreferenceStore : public PreferenceStore {
public:
    bool Save() override;
    std::string Where() const override { return "memory only"; }

    // What Save() answers; true by default.
    bool saveResult = true;
    int SaveCount() const { return saveCount; }
    // The values as they were at the last successful Save().
    const std::map<std::string, std::string>& Saved() const { return saved; }

private:
    std::map<std::string, std::string> saved;
    int saveCount = 0;
};
