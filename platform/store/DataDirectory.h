// DataDirectory: where the game keeps what it writes (preferences, damaged saves put
// aside). $XDG_DATA_HOME/merge-anglers, else ~/.local/share/merge-anglers, unless the
// app was given --data-dir. Created on demand.
#pragma once

#include <filesystem>
#include <string>

class DataDirectory {
public:
    static constexpr const char* kAppFolder = "merge-anglers";

    struct Result {
        std::filesystem::path path;
        std::string error;  // empty on success
        bool Ok() const { return error.empty(); }
    };

    // The default location from the given environment values (either may be null).
    // An XDG_DATA_HOME that is empty or relative is ignored, as the XDG rules say.
    static Result Locate(const char* xdgDataHome, const char* home);
    // The explicit directory when one is given, else the default from the environment;
    // then makes sure it exists (mkdir -p) and is a directory.
    static Result Prepare(const std::filesystem::path& explicitDirectory = {});
    // mkdir -p with a clear error.
    static Result Ensure(const std::filesystem::path& directory);
};
