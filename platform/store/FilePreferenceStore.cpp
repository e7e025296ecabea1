/*
 * Construction does all the loading: it clears leftovers, reads the file, takes over its string
 * values and finally probes whether the folder can be written. Any step that finds saving
 * unacceptable records a refusal, which nothing clears afterwards. Save and Flush consult that
 * refusal before they touch the writer. Since the writer's thread starts with the first Submit,
 * loading never competes with a write.
 */
#include "platform/store/FilePreferenceStore.h"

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
        // The first test matches a prefix, such as "prefs.json.tmp-a1B2c3"; the second finds
        // "prefs.corrupt.tmp-a1B2c3". Finished side files have "-" after ".corrupt", so they stay.
        if (name.rfind(ours, 0) == 0 || name.find(sideFiles) != std::string::npos)
            std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace

// The parameter has been moved from by the time file is built, hence this->directory. Members
// initialise in declaration order, so directory must stay declared before file, and file before
// writer.
FilePreferenceStore::FilePreferenceStore(std::filesystem::path directory)
    : directory(std::move(directory)), file(this->directory / kFileName), writer(file, &Render) {
    Load();
}

void FilePreferenceStore::Load() {
    RemoveLeftoverTemporaries(directory);
    std::string contents;
    std::string error;
    switch (DurableFile::Read(file, contents, error, kMaxFileBytes)) {
        // Normal on a first run: the store stays empty and only the folder probe below remains.
        case DurableFile::ReadStatus::Missing:
            break;
        case DurableFile::ReadStatus::Ok:
            LoadDocument(contents);
            break;
        case DurableFile::ReadStatus::NotRegular:
            // A directory, FIFO or device isn't preference data, so it is neither moved nor
            // replaced.
            Refuse(error + "; it is left as it is");
            break;
        case DurableFile::ReadStatus::Failed:
        case DurableFile::ReadStatus::TooLarge: {
            // Nothing to copy: moving it is what stops the next save from replacing it.
            std::string moveError;
            if (auto kept = CorruptFileKeeper::MoveAside(file, kCorruptStem, moveError)) {
                std::fprintf(stderr,
                             "Preferences: %s; moved to %s; starting with no preferences.\n",
                             error.c_str(), kept->c_str());
            } else {
                Refuse(error + " and it cannot be moved aside (" + moveError +
                       "); it is left as it is");
            }
            break;
        }
    }
    // An earlier refusal already gave the reason; probing now could replace it with a second one.
    if (!refusal.empty()) return;
    // Finding this out at start lets the player be told before any progress depends on a save.
    if (std::string probe; !DurableFile::CanWriteBeside(file, probe))
        Refuse("the data folder " + directory.string() + " is read-only (" + probe + ")");
}

void FilePreferenceStore::LoadDocument(const std::string& contents) {
    nlohmann::json document;
    std::string error;
    if (!SafeJsonParser::Parse(contents, document, error)) {
        KeepAside(contents, "not valid JSON: " + error, true);
        return;
    }
    if (!document.is_object()) {
        KeepAside(contents, std::string("a JSON ") + document.type_name() + ", not an object",
                  true);
        return;
    }
    bool ignoredSome = false;
    // One bad entry doesn't cost the others: {"a":"x","b":3} loads a and ignores b.
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            SetString(key, value.get<std::string>());
        } else {
            std::fprintf(stderr,
                         "Preferences: the value of \"%s\" in %s is not a string (found "
                         "%s); ignored.\n",
                         key.c_str(), file.c_str(), value.type_name());
            ignoredSome = true;
        }
    }
    // The next save writes only the values held in memory, so the ignored ones would be lost
    // without this copy.
    if (ignoredSome) KeepAside(contents, "some values are not strings", false);
}

// `move`: the whole file is unusable, so it leaves its place; otherwise a copy is kept
// and the readable values stay in use. When neither works the file is all there is of
// what it held, so it is never replaced.
void FilePreferenceStore::KeepAside(const std::string& contents, const std::string& reason,
                                    bool move) {
    std::string error;
    std::optional<std::filesystem::path> kept;
    if (move) kept = CorruptFileKeeper::MoveAside(file, kCorruptStem, error);
    // Reached when no move was asked for or the move failed. The text is still in memory, so a
    // copy can be written even if the file couldn't be renamed.
    if (!kept) kept = CorruptFileKeeper::KeepCopy(directory, kCorruptStem, contents, error);
    if (!kept) {
        Refuse(file.string() + " is damaged (" + reason + ") and no copy of it could be kept (" +
               error + "); it is left as it is");
        return;
    }
    std::fprintf(stderr, "Preferences: %s is damaged (%s); kept as %s; %s.\n", file.c_str(),
                 reason.c_str(), kept->c_str(),
                 move ? "starting with no preferences" : "the readable values are used");
}

void FilePreferenceStore::Refuse(const std::string& reason) {
    refusal = reason;
    std::fprintf(stderr, "Preferences: %s; nothing will be saved this run.\n", reason.c_str());
}

// Runs on the writer thread as well as in Serialize; being static, it reads only the values passed
// in. The map's sorted order carries into the ordered document, so equal values give equal text.
std::string FilePreferenceStore::Render(const std::map<std::string, std::string>& values) {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) document[key] = value;
    try {
        // The strict dump throws on invalid UTF-8, and the handler then repeats it with
        // replacement characters.
        return document.dump(2) + "\n";
    } catch (const nlohmann::json::type_error&) {
        // JSON strings must be UTF-8; keep everything else rather than fail the save.
        std::fprintf(stderr,
                     "Preferences: a value is not valid UTF-8; its bad bytes are "
                     "replaced on disk.\n");
        return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    }
}

// True means the values were queued, not that they are on disk; Flush gives that answer. The
// writer gets its own copy, so later changes to the store don't affect a write in progress.
bool FilePreferenceStore::Save() {
    if (!refusal.empty()) return false;
    writer.Submit(Values());
    return true;
}

bool FilePreferenceStore::Flush() {
    // After a refusal this returns false at once, without waiting.
    return refusal.empty() && writer.Flush();
}
