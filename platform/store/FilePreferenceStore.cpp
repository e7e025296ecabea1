#include "platform/store/FilePreferenceStore.h"

#include <cstdio>
#include <optional>
#include <system_error>

#include "platform/content/SafeJsonParser.h"
#include "platform/store/CorruptFileKeeper.h"
#include "platform/store/DurableFile.h"

namespace {

// Temporary files of a save that was cut short; they hold nothing that was committed.
void RemoveLeftoverTemporaries(const std::filesystem::path& directory) {
    const std::string prefix = std::string(FilePreferenceStore::kFileName) + ".tmp-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path directory)
    : directory(std::move(directory)), file(this->directory / kFileName) {
    Load();
}

std::string FilePreferenceStore::GetString(const std::string& key,
                                           const std::string& defaultValue) const {
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void FilePreferenceStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
}

bool FilePreferenceStore::HasKey(const std::string& key) const {
    return values.count(key) > 0;
}

void FilePreferenceStore::DeleteKey(const std::string& key) {
    values.erase(key);
}

void FilePreferenceStore::Load() {
    RemoveLeftoverTemporaries(directory);
    std::string contents;
    std::string error;
    switch (DurableFile::Read(file, contents, error)) {
        case DurableFile::ReadStatus::Missing:
            return;
        case DurableFile::ReadStatus::Failed: {
            // Unreadable, so it cannot be copied; moving it at least stops the next save
            // from replacing it.
            std::string moveError;
            auto kept = CorruptFileKeeper::MoveAside(file, kCorruptStem, moveError);
            std::fprintf(stderr, "Preferences: %s; %s; starting with no preferences.\n",
                         error.c_str(),
                         kept ? ("moved to " + kept->string()).c_str() : moveError.c_str());
            return;
        }
        case DurableFile::ReadStatus::Ok:
            break;
    }
    nlohmann::json document;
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
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else {
            std::fprintf(stderr,
                         "Preferences: the value of \"%s\" in %s is not a string (found "
                         "%s); ignored.\n",
                         key.c_str(), file.c_str(), value.type_name());
            ignoredSome = true;
        }
    }
    if (ignoredSome) KeepAside(contents, "some values are not strings", false);
}

// `move`: the whole file is unusable, so it leaves its place; otherwise a copy is kept
// and the readable values stay in use.
void FilePreferenceStore::KeepAside(const std::string& contents, const std::string& reason,
                                    bool move) {
    std::string error;
    std::optional<std::filesystem::path> kept;
    if (move) kept = CorruptFileKeeper::MoveAside(file, kCorruptStem, error);
    if (!kept) kept = CorruptFileKeeper::KeepCopy(directory, kCorruptStem, contents, error);
    std::string where = kept ? "kept as " + kept->string() : "could not keep a copy: " + error;
    std::fprintf(stderr, "Preferences: %s is damaged (%s); %s; %s.\n", file.c_str(), reason.c_str(),
                 where.c_str(),
                 move ? "starting with no preferences" : "the readable values are used");
}

std::string FilePreferenceStore::Serialize() const {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) document[key] = value;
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

bool FilePreferenceStore::Save() {
    std::string error;
    if (DurableFile::WriteAtomically(file, Serialize(), error)) return true;
    std::fprintf(stderr, "Preferences: cannot save: %s.\n", error.c_str());
    return false;
}
