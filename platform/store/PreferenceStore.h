// PreferenceStore: the engine's key-value store of strings. Values live in memory until
// Save() writes them all to storage at once. The game reaches the one process-wide store
// through Current(); the app installs the file store, tests a memory store.
#pragma once

#include <memory>
#include <string>

class PreferenceStore {
public:
    PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    virtual ~PreferenceStore() = default;

    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Writes every key to storage now. False (with a message on stderr) when it could not.
    virtual bool Save() = 0;

    // The process-wide store. Until one is installed this is a memory store, so nothing
    // that saves early can crash; it just does not persist.
    static PreferenceStore& Current();
    static void SetCurrent(std::unique_ptr<PreferenceStore> store);
};
