// DurableFile: whole-file reads and writes that survive a crash or a power cut. A
// replacing write goes to a temporary file in the same directory, is flushed to disk,
// renamed over the target and the directory is flushed, so the target is always either
// the old file or the new one, never a torn mix.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class DurableFile {
public:
    enum class ReadStatus { Ok, Missing, Failed };

    // Reads the whole file. `error` says why on Failed.
    static ReadStatus Read(const std::filesystem::path& path, std::string& contents,
                           std::string& error);
    // Replaces `path` atomically with `contents`.
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view contents,
                                std::string& error);
    // Writes a new file; fails (errno EEXIST in `error`) when it already exists.
    static bool CreateExclusive(const std::filesystem::path& path, std::string_view contents,
                                std::string& error, bool* existed = nullptr);
    // Flushes a directory's entries (creations, renames) to disk.
    static bool SyncDirectory(const std::filesystem::path& directory, std::string& error);
};
