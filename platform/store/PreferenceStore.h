// PreferenceStore: the engine's key-value store of strings. Values live in memory, here,
// for every backend; a backend only decides what Save() does with them. The game reaches
// the one process-wide store through Current(); the app installs the file store, tests a
// memory store. Everything here is for the main thread.
#pragma once

#include <map>
#include <memory>
#include <string>

class PreferenceStore {
public:
    PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    virtual ~PreferenceStore() = default;

    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    // Hands every key to storage now. False (with a message on stderr) when the values
    // were not accepted for writing.
    virtual bool Save() = 0;
    // Waits until what Save() accepted is in storage; true when the newest is there.
    virtual bool Flush() { return true; }
    // Why this store writes nothing (more) this run; empty while it saves.
    virtual std::string SavingRefused() const { return {}; }
    // Whether saving stopped during the run, after the game had started to save: the
    // progress since is lost, which a quit reports as a failure.
    virtual bool SavingStopped() const { return false; }
    // The key's value in the store's previous whole generation, when it keeps one and
    // that one read cleanly: what a damaged value can fall back to.
    virtual bool GetPreviousString(const std::string& /*key*/, std::string& /*value*/) const {
        return false;
    }
    // Where the values go, for messages.
    virtual std::string Where() const = 0;

    // The process-wide store. Until one is installed this is a memory store, so nothing
    // that saves early can crash; it just does not persist.
    static PreferenceStore& Current();
    static void SetCurrent(std::unique_ptr<PreferenceStore> store);

protected:
    const std::map<std::string, std::string>& Values() const { return values; }

private:
    std::map<std::string, std::string> values;
};
