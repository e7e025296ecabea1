// DurableFile: whole-file reads and writes that survive a crash or a power cut. A
// replacing write goes to a temporary file in the same directory ("<name>.tmp-XXXXXX"),
// is flushed to disk, renamed over the target and the directory is flushed, so the target
// is always either the old file or the new one, never a torn mix. Reads take regular
// files of bounded size only: a FIFO would hang the reader and a device never ends.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class DurableFile {
public:
    enum class ReadStatus {
        Ok,
        Missing,
        Failed,      // could not be opened or read (permissions, I/O)
        NotRegular,  // a directory, FIFO, device or socket: left alone
        TooLarge,    // a regular file above the limit: not read
    };
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{16} << 20;
    // Names of the temporary files this class makes carry this before their random part.
    static constexpr const char* kTemporaryMark = ".tmp-";

    // Reads the whole file. `error` says why for every status but Ok and Missing.
    static ReadStatus Read(const std::filesystem::path& path, std::string& contents,
                           std::string& error, std::size_t maxBytes = kDefaultMaxBytes);
    // Replaces `path` atomically with `contents`.
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view contents,
                                std::string& error);
    enum class ReplaceStatus { Replaced, Failed, Refused };
    // Asked once the new text is on disk and before anything is renamed; false (with its
    // reason in `error`) leaves every file as it was.
    using MayReplace = std::function<bool(std::string& error)>;
    // Replaces `path` with `contents` like WriteAtomically, first renaming the file there
    // (if any) to `previous`, so the last whole text stays beside the new one. A stop
    // between the two renames leaves `path` missing and `previous` holding the last text;
    // a reader takes `previous` then. Both renames are flushed with the directory.
    static ReplaceStatus ReplaceKeepingPrevious(const std::filesystem::path& path,
                                                const std::filesystem::path& previous,
                                                std::string_view contents, std::string& error,
                                                const MayReplace& mayReplace = {});
    // Writes `contents` to a new, flushed temporary file beside `path`; its path, or
    // nullopt (and no file) on failure.
    static std::optional<std::filesystem::path> WriteTemporary(const std::filesystem::path& path,
                                                               std::string_view contents,
                                                               std::string& error);
    // Renames `from` to `to` unless `to` exists (then `existed` is set); never replaces.
    static bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                                std::string& error, bool* existed = nullptr);
    // Flushes a directory's entries (creations, renames) to disk.
    static bool SyncDirectory(const std::filesystem::path& directory, std::string& error);
    // Creates and removes a temporary file beside `path`: whether a save there can work.
    static bool CanWriteBeside(const std::filesystem::path& path, std::string& error);
};
