// FilePreferenceStore: the preference store on disk. Every key lives in one file,
// prefs.json in the data directory: a JSON object from key to string. Save() copies the
// values (the game has serialised its record into one of them already) and hands them to
// a writer thread of this store, which renders and replaces the file atomically and
// durably; saves that arrive while one is written are merged into the newest. Flush()
// (and the destructor) wait for the last one.
//
// Loading never fails the program. A damaged file, or one above kMaxFileBytes, is put
// aside (prefs.corrupt-<time>.json) and the store starts empty. A file that must not be
// replaced (one we cannot read nor move aside, a FIFO, a device, a directory, a damaged
// file no copy of could be kept) and a folder we cannot write in make the store refuse
// every save for the run, with the reason said once at start and in SavingRefused().
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "platform/store/BackgroundFileWriter.h"
#include "platform/store/PreferenceStore.h"

class FilePreferenceStore : public PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kCorruptStem = "prefs";
    // No real record comes near it; a larger file is damage.
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

    // Loads directory/prefs.json at once; the directory must exist. Clears leftovers of
    // interrupted writes, so only the one game that holds the folder's lock may build it.
    explicit FilePreferenceStore(std::filesystem::path directory);

    bool Save() override;
    bool Flush() override;
    std::string SavingRefused() const override { return refusal; }
    std::string Where() const override { return file.string(); }

    const std::filesystem::path& FilePath() const { return file; }
    // The JSON text Save() writes for the current values.
    std::string Serialize() const { return Render(Values()); }
    static std::string Render(const std::map<std::string, std::string>& values);
    // The number of the newest save known to be on disk (saves count from 1).
    std::uint64_t DurableSaves() const { return writer.Durable(); }

private:
    void Load();
    void LoadDocument(const std::string& contents);
    void KeepAside(const std::string& contents, const std::string& reason, bool move);
    void Refuse(const std::string& reason);

    std::filesystem::path directory;
    std::filesystem::path file;
    std::string refusal;
    BackgroundFileWriter writer;  // last: stopped before anything it could still read
};
