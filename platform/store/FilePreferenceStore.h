// FilePreferenceStore: the preference store on disk. Every key lives in one file,
// prefs.json in the data directory: a JSON object from key to string. Save() replaces
// the file atomically, so a crash at any moment leaves the old file or the new one.
// A damaged file is put aside (prefs.corrupt-<time>.json) and the store starts empty;
// loading never fails the program.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/store/PreferenceStore.h"

class FilePreferenceStore : public PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kCorruptStem = "prefs";

    // Loads directory/prefs.json at once; the directory must exist.
    explicit FilePreferenceStore(std::filesystem::path directory);

    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    bool Save() override;

    const std::filesystem::path& FilePath() const { return file; }
    // The JSON text Save() writes for the current values.
    std::string Serialize() const;

private:
    void Load();
    void KeepAside(const std::string& contents, const std::string& reason, bool move);

    std::filesystem::path directory;
    std::filesystem::path file;
    std::map<std::string, std::string> values;
};
