/*
 * Loads string preferences from two JSON generations at start, picks one of them, and passes later
 * saves to a writer. Construction does all the deciding: both files are read and classified before
 * either is moved, then one set of values goes into the base class's map. Whatever makes replacing
 * the files unacceptable ends up in `refusal`, which is set only during loading and never cleared.
 * Saving, flushing and the reported reason all consult it before the writer, so a refused store
 * still serves its values from memory.
 */
#include "platform/store/FilePreferenceStore.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <system_error>

#include "platform/content/SafeJsonParser.h"
#include "platform/store/CorruptFileKeeper.h"
#include "platform/store/DurableFile.h"

namespace {

// Temporary files of a write that was cut short, ours and the side files': they hold
// nothing that was committed.
void RemoveLeftoverTemporaries(const std::filesystem::path& directory) {
    const std::string ours =
        std::string(FilePreferenceStore::kFileName) + DurableFile::kTemporaryMark;
    const std::string sideFiles = std::string(".corrupt") + DurableFile::kTemporaryMark;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        const auto name = entry.path().filename().string();
        // The first test matches only at the start of the name, the second anywhere in it, because
        // side files carry other text before the mark. A folder that cannot be opened gives an
        // empty loop.
        if (name.rfind(ours, 0) == 0 || name.find(sideFiles) != std::string::npos)
            std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace

// What one generation's file held.
struct FilePreferenceStore::Generation {
    // Only Clean can serve as the fallback. Damaged files are put aside before saving may replace
    // them, while Untouchable ones stay in place and block saving.
    enum class State { Missing, Clean, Damaged, Untouchable };
    State state = State::Missing;
    std::map<std::string, std::string> values;  // Clean: all; Damaged: those that read
    std::string contents;                       // the file, when it could be read
    bool read = false;                          // `contents` holds the file
    bool partly = false;                        // Damaged, but an object whose values may be used
    std::string reason;                         // Damaged, Untouchable: why
};

namespace {

DurableFile::MayReplace GuardOf(const DataFolderLock* lock,
                                const std::filesystem::path& directory) {
    // Without a lock the guard is empty, so there is nothing to check before a write.
    if (!lock) return {};
    // The raw pointer stays valid because the store owns the lock and declares it before the
    // writer, which is therefore destroyed first.
    return [lock, directory](std::string& why) {
        if (lock->StillHeld(why)) return true;
        why += "; another game may be saving in " + directory.string();
        return false;
    };
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path directory)
    : FilePreferenceStore(std::move(directory), nullptr) {}

// The parameter is moved from at once, so later initialisers read `this->directory`. They also
// rely on the header's declaration order: the writer needs both paths and the lock already set.
FilePreferenceStore::FilePreferenceStore(std::filesystem::path directory,
                                         std::unique_ptr<DataFolderLock> folderLock)
    : directory(std::move(directory)),
      file(this->directory / kFileName),
      previousFile(this->directory / kPreviousFileName),
      lock(std::move(folderLock)),
      writer(file, previousFile, &Render, GuardOf(lock.get(), this->directory)) {
    Load();
}

// Sorts one file into a state without changing anything on disk. For {"a":"1","b":2} the result is
// Damaged with `partly` set, `a` kept in `values`, and a reason saying that `b` is a number.
FilePreferenceStore::Generation FilePreferenceStore::Read(const std::filesystem::path& path) const {
    using State = Generation::State;
    Generation generation;
    std::string error;
    switch (DurableFile::Read(path, generation.contents, error, kMaxFileBytes)) {
        case DurableFile::ReadStatus::Missing:
            return generation;
        case DurableFile::ReadStatus::NotRegular:
            generation.state = State::Untouchable;
            generation.reason = error;
            return generation;
        // `read` stays false here, so KeepAside can only move such a file, having no contents to
        // copy.
        case DurableFile::ReadStatus::Failed:
        case DurableFile::ReadStatus::TooLarge:
            generation.state = State::Damaged;
            generation.reason = error;
            return generation;
        case DurableFile::ReadStatus::Ok:
            break;
    }
    generation.read = true;
    // Damaged is assumed until every check has passed, so each early return below already carries
    // the right state.
    generation.state = State::Damaged;
    nlohmann::json document;
    std::vector<std::string> repeated;
    if (!SafeJsonParser::ParseListingRepeats(generation.contents, document, error, repeated)) {
        generation.reason = "not valid JSON: " + error;
        return generation;
    }
    if (!document.is_object()) {
        generation.reason = std::string("a JSON ") + document.type_name() + ", not an object";
        return generation;
    }
    generation.partly = true;
    std::vector<std::string> problems;
    for (const auto& [key, value] : document.items()) {
        // Repeats are listed as JSON pointers, so the key is put in the same form before
        // comparing: `score` becomes `/score`.
        const std::string pointer = "/" + SafeJsonParser::PointerToken(key);
        // A key given twice could mean either value: neither is taken.
        if (std::find(repeated.begin(), repeated.end(), pointer) != repeated.end()) {
            problems.push_back("the key \"" + key + "\" is given twice");
        } else if (value.is_string()) {
            generation.values[key] = value.get<std::string>();
        } else {
            problems.push_back("the value of \"" + key + "\" is not a string (found " +
                               value.type_name() + ")");
        }
    }
    if (problems.empty()) {
        generation.state = State::Clean;
        return generation;
    }
    for (std::size_t i = 0; i < problems.size(); ++i)
        generation.reason += (i ? "; " : "") + problems[i];
    return generation;
}

void FilePreferenceStore::Load() {
    using State = Generation::State;
    const bool held = !lock || lock->state() == DataFolderLock::State::Held;
    // Without the lock another game may be in the middle of a write.
    if (held) RemoveLeftoverTemporaries(directory);
    Generation current = Read(file);
    Generation previous = Read(previousFile);
    // The fallback is all or nothing: when the previous file is Clean, readable values of a
    // damaged current file are dropped, not mixed in with older ones.
    const bool fallBack = current.state != State::Clean && previous.state == State::Clean;
    const std::string usingPrevious = "the previous save " + previousFile.string() + " is used";

    switch (current.state) {
        case State::Clean:
            Use(current.values);
            // Moving the map out is harmless to the code below, since `fallBack` is false whenever
            // the current file is Clean.
            if (previous.state == State::Clean) previousValues = std::move(previous.values);
            break;
        // With no fallback this prints nothing, as on a first start with an empty folder.
        case State::Missing:
            if (fallBack) {
                std::fprintf(stderr, "Preferences: %s is missing; %s.\n", file.c_str(),
                             usingPrevious.c_str());
            }
            break;
        case State::Damaged:
            if (fallBack)
                KeepAside(file, current, false, usingPrevious);
            else
                KeepAside(file, current, current.partly,
                          current.partly ? "the readable values are used"
                                         : "starting with no preferences");
            if (!fallBack && current.partly) Use(current.values);
            break;
        case State::Untouchable:
            Refuse(current.reason + "; it is left as it is");
            break;
    }
    if (fallBack) Use(previous.values);
    // Replaced by the next save: put aside first, or left alone if it cannot be.
    if (previous.state == State::Damaged)
        KeepAside(previousFile, previous, false,
                  current.state == State::Clean ? "it was only the save before the last one"
                                                : "there is no sound save to fall back on");
    if (previous.state == State::Untouchable) Refuse(previous.reason + "; it is left as it is");

    // The write probe is needed only while saving is still possible.
    if (!refusal.empty()) return;
    if (std::string probe; !DurableFile::CanWriteBeside(file, probe)) {
        Refuse("the data folder " + directory.string() + " is read-only (" + probe + ")");
        return;
    }
    // `lock` cannot be null here, because a store without one counts as held.
    if (!held) {
        const bool busy = lock->state() == DataFolderLock::State::Busy;
        Refuse("the folder's lock cannot be taken (" +
               (busy ? lock->Holder() + " holds it" : lock->Error()) +
               "), so another game could be saving in " + directory.string() + " too");
    }
}

void FilePreferenceStore::Use(const std::map<std::string, std::string>& values) {
    for (const auto& [key, value] : values) SetString(key, value);
}

// A file in use is copied and stays in place. One not in use is moved, or copied from memory if
// the move fails. One that could not be read can only be moved. If none of this works, saving is
// refused.
void FilePreferenceStore::KeepAside(const std::filesystem::path& path, const Generation& generation,
                                    bool inUse, const std::string& then) {
    std::string error;
    std::optional<std::filesystem::path> kept;
    if (!inUse || !generation.read) kept = CorruptFileKeeper::MoveAside(path, kCorruptStem, error);
    if (!kept && generation.read)
        kept = CorruptFileKeeper::KeepCopy(directory, kCorruptStem, generation.contents, error);
    if (!kept) {
        // What it holds exists nowhere else, so it is never replaced.
        Refuse((generation.read ? path.string() + " is damaged (" + generation.reason +
                                      ") and no copy of it could be kept ("
                                : generation.reason + " and it cannot be moved aside (") +
               error + "); it is left as it is");
        return;
    }
    if (generation.read)
        std::fprintf(stderr, "Preferences: %s is damaged (%s); kept as %s; %s.\n", path.c_str(),
                     generation.reason.c_str(), kept->c_str(), then.c_str());
    else
        std::fprintf(stderr, "Preferences: %s; moved to %s; %s.\n", generation.reason.c_str(),
                     kept->c_str(), then.c_str());
}

void FilePreferenceStore::Refuse(const std::string& reason) {
    if (refusal.empty()) refusal = reason;  // the first reason stands; each is said
    std::fprintf(stderr, "Preferences: %s; nothing will be saved this run.\n", reason.c_str());
}

// The map iterates in key order and ordered_json keeps that order, so equal values always give the
// same text.
std::string FilePreferenceStore::Render(const std::map<std::string, std::string>& values) {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) document[key] = value;
    // Invalid UTF-8 is detected by dump(), not by the assignments above, so only the dump needs
    // the try. The second dump keeps the same two-space layout.
    try {
        return document.dump(2) + "\n";
    } catch (const nlohmann::json::type_error&) {
        // JSON strings must be UTF-8; keep everything else rather than fail the save.
        std::fprintf(stderr,
                     "Preferences: a value is not valid UTF-8; its bad bytes are "
                     "replaced on disk.\n");
        return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    }
}

std::string FilePreferenceStore::SavingRefused() const {
    return refusal.empty() ? writer.Stopped() : refusal;
}

// `value` is left untouched when the key is not found, which includes every key after a fallback,
// as `previousValues` is then empty.
bool FilePreferenceStore::GetPreviousString(const std::string& key, std::string& value) const {
    auto it = previousValues.find(key);
    if (it == previousValues.end()) return false;
    value = it->second;
    return true;
}

// True means the writer was given the values, not that they are on disk; Flush() tells that.
bool FilePreferenceStore::Save() {
    if (!SavingRefused().empty()) return false;
    writer.Submit(Values());
    return true;
}

// After a refusal nothing was ever submitted, so there is nothing to wait for, and the answer is
// false because the values are not stored.
bool FilePreferenceStore::Flush() {
    return refusal.empty() && writer.Flush();
}
