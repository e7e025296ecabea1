// FilePreferenceStore: the preference store on disk. Every key lives in one file,
// prefs.json in the data directory: a JSON object from key to string. Save() copies the
// values (the game has serialised its record into one of them already) and hands them to
// a writer thread of this store, which renders and replaces the file atomically and
// durably; saves that arrive while one is written are merged into the newest. Flush()
// (and the destructor) wait for the last one.
//
// Two generations: each replacement first renames the file it replaces to
// prefs.previous.json, so one damaged file never costs more than one save. At load a
// prefs.json that is missing (a stop between the two renames), unreadable or damaged
// gives way to the previous generation when that one reads cleanly; the previous values
// also stay at hand (GetPreviousString) for a value that is damaged inside a sound file.
//
// Loading never fails the program. A damaged file (invalid JSON, a key given twice, a
// value that is not a string), or one above kMaxFileBytes, is put aside
// (prefs.corrupt-<time>.json) and said on stderr. A file that must not be replaced (one
// we cannot read nor move aside, a FIFO, a device, a directory, a damaged file no copy of
// could be kept) and a folder we cannot write in make the store refuse every save for
// the run, with the reason said once at start and in SavingRefused().
//
// Given the folder's lock, the store saves only while it holds it: a lock it could not
// take makes it refuse every save (another game may be writing), and before each write
// it checks that the lock file is still the one it locked; if not, saving stops for the
// rest of the run (SavingStopped()), so a game never writes over a newer game's record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/store/BackgroundFileWriter.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/PreferenceStore.h"

class FilePreferenceStore : public PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kPreviousFileName = "prefs.previous.json";
    static constexpr const char* kCorruptStem = "prefs";
    // No real record comes near it; a larger file is damage.
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

    // Loads directory/prefs.json at once; the directory must exist. Clears leftovers of
    // interrupted writes, so only the one game that holds the folder's lock may build it
    // without giving the lock.
    explicit FilePreferenceStore(std::filesystem::path directory);
    // The same, guarded by the folder's lock (see above); the store keeps it.
    FilePreferenceStore(std::filesystem::path directory, std::unique_ptr<DataFolderLock> lock);

    bool Save() override;
    bool Flush() override;
    std::string SavingRefused() const override;
    bool SavingStopped() const override { return !writer.Stopped().empty(); }
    bool GetPreviousString(const std::string& key, std::string& value) const override;
    std::string Where() const override { return file.string(); }

    const std::filesystem::path& FilePath() const { return file; }
    // The JSON text Save() writes for the current values.
    std::string Serialize() const { return Render(Values()); }
    static std::string Render(const std::map<std::string, std::string>& values);
    // The number of the newest save known to be on disk (saves count from 1).
    std::uint64_t DurableSaves() const { return writer.Durable(); }

private:
    struct Generation;

    Generation Read(const std::filesystem::path& path) const;
    void Load();
    void Use(const std::map<std::string, std::string>& values);
    // Puts a damaged generation aside: moved when it is not in use (or could not be read),
    // else copied. `then` says what the store goes on with.
    void KeepAside(const std::filesystem::path& path, const Generation& generation, bool inUse,
                   const std::string& then);
    void Refuse(const std::string& reason);

    std::filesystem::path directory;
    std::filesystem::path file;
    std::filesystem::path previousFile;
    std::unique_ptr<DataFolderLock> lock;  // null: the caller keeps other games away
    std::string refusal;
    std::map<std::string, std::string> previousValues;  // when prefs.json is the one in use
    BackgroundFileWriter writer;  // last: stopped before anything it could still read
};
