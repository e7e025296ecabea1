#include "platform/store/CorruptFileKeeper.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/store/DurableFile.h"

namespace {
// Enough for many damaged loads within the same second.
constexpr int kMaxAttempts = 1000;
}  // namespace

std::string CorruptFileKeeper::SideFileName(std::string_view stem, int attempt) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string name = std::string(stem) + ".corrupt-" + stamp;
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name + ".json";
}

std::optional<std::filesystem::path> CorruptFileKeeper::KeepCopy(
    const std::filesystem::path& directory, std::string_view stem, std::string_view contents,
    std::string& error) {
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        auto path = directory / SideFileName(stem, attempt);
        bool existed = false;
        if (DurableFile::CreateExclusive(path, contents, error, &existed)) return path;
        if (!existed) return std::nullopt;
    }
    error = "too many side files for " + std::string(stem) + " in " + directory.string();
    return std::nullopt;
}

std::optional<std::filesystem::path> CorruptFileKeeper::MoveAside(const std::filesystem::path& file,
                                                                  std::string_view stem,
                                                                  std::string& error) {
    auto directory = file.parent_path();
    if (directory.empty()) directory = ".";
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        auto path = directory / SideFileName(stem, attempt);
        // link + unlink instead of rename: rename would silently replace an older side file.
        if (::link(file.c_str(), path.c_str()) == 0) {
            // The side file exists now; a failed unlink only leaves the original in place
            // for the next save to replace.
            ::unlink(file.c_str());
            DurableFile::SyncDirectory(directory, error);
            return path;
        }
        if (errno != EEXIST) {
            error = "cannot move " + file.string() + " aside: " + std::strerror(errno);
            return std::nullopt;
        }
    }
    error = "too many side files for " + std::string(stem) + " in " + directory.string();
    return std::nullopt;
}
