/*
 * Picks the data directory from an explicit path or the environment, creates it if needed, and
 * reports failure through the error text of the result instead of throwing.
 */
#include "platform/store/DataDirectory.h"

#include <cstdlib>
#include <system_error>

DataDirectory::Result DataDirectory::Locate(const char* xdgDataHome, const char* home) {
    // A home of "/home/u" with "data" as xdgDataHome gives "/home/u/.local/share/merge-anglers",
    // since "data" is relative.
    if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
        return {std::filesystem::path(xdgDataHome) / kAppFolder, {}};
    if (home && *home) return {std::filesystem::path(home) / ".local" / "share" / kAppFolder, {}};
    return {{},
            "cannot find a data directory: neither XDG_DATA_HOME nor HOME is set; "
            "pass --data-dir DIR"};
}

DataDirectory::Result DataDirectory::Prepare(const std::filesystem::path& explicitDirectory) {
    // An explicit directory is used exactly as given, without kAppFolder appended.
    if (!explicitDirectory.empty()) return Ensure(explicitDirectory);
    auto located = Locate(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!located.Ok()) return located;
    return Ensure(located.path);
}

DataDirectory::Result DataDirectory::Ensure(const std::filesystem::path& directory) {
    std::error_code ec;
    // A directory that already exists is no error here, so later starts pass too.
    std::filesystem::create_directories(directory, ec);
    if (ec)
        return {directory,
                "cannot create the data directory " + directory.string() + ": " + ec.message()};
    if (!std::filesystem::is_directory(directory, ec))
        return {directory, "the data directory " + directory.string() + " is not a directory"};
    return {directory, {}};
}
