/*
 * Damaged data reaches its side file by one of two routes that share a single naming loop.
 * KeepCopy first puts text from memory into a flushed temporary file, while MoveAside takes the
 * file already on disk. Both then try candidate names in turn with a rename that refuses to
 * replace, so an existing side file survives even if another process creates it in between.
 */
#include "platform/store/CorruptFileKeeper.h"

#include <unistd.h>

#include <ctime>

#include "platform/store/DurableFile.h"

namespace {
// Enough for many damaged loads within the same second.
constexpr int kMaxAttempts = 1000;

// A bare file name has an empty parent path; "." makes it mean the current directory.
std::filesystem::path DirectoryOf(const std::filesystem::path& file) {
    auto directory = file.parent_path();
    return directory.empty() ? std::filesystem::path(".") : directory;
}

// Gives `from` the first free side-file name in `directory`.
std::optional<std::filesystem::path> RenameToFreeSideName(const std::filesystem::path& from,
                                                          const std::filesystem::path& directory,
                                                          std::string_view stem,
                                                          std::string& error) {
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        auto path = directory / CorruptFileKeeper::SideFileName(stem, attempt);
        bool existed = false;
        if (DurableFile::RenameNoReplace(from, path, error, &existed)) {
            std::string syncError;
            // The rename has already happened, so a failed sync doesn't turn the result into a
            // failure.
            DurableFile::SyncDirectory(directory, syncError);
            return path;
        }
        // Only a taken name is worth another attempt; another error would most likely repeat for
        // the next name.
        if (!existed) return std::nullopt;
    }
    error = "too many side files for " + std::string(stem) + " in " + directory.string();
    return std::nullopt;
}

}  // namespace

std::string CorruptFileKeeper::SideFileName(std::string_view stem, int attempt) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string name = std::string(stem) + ".corrupt-" + stamp;
    // With stem "prefs", attempt 1 has no suffix and attempt 2 ends in "-2.json".
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name + ".json";
}

std::optional<std::filesystem::path> CorruptFileKeeper::KeepCopy(
    const std::filesystem::path& directory, std::string_view stem, std::string_view contents,
    std::string& error) {
    auto temporary =
        DurableFile::WriteTemporary(directory / (std::string(stem) + ".corrupt"), contents, error);
    if (!temporary) return std::nullopt;
    auto kept = RenameToFreeSideName(*temporary, directory, stem, error);
    // Without a final name the temporary copy would stay behind as litter.
    if (!kept) ::unlink(temporary->c_str());
    return kept;
}

std::optional<std::filesystem::path> CorruptFileKeeper::MoveAside(const std::filesystem::path& file,
                                                                  std::string_view stem,
                                                                  std::string& error) {
    return RenameToFreeSideName(file, DirectoryOf(file), stem, error);
}
