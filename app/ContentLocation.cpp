/*
 * Builds a list of possible content folders from the executable's path and takes the first that is
 * a directory. Default runs the whole chain: RunningExecutable gives the path, and For tries what
 * Candidates lists.
 */
#include "app/ContentLocation.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

fs::path ContentLocation::RunningExecutable() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self;
}

std::vector<fs::path> ContentLocation::Candidates(const fs::path& executable) {
    std::vector<fs::path> places;
    const fs::path folder = executable.parent_path();
    places.push_back((folder / InstalledContent).lexically_normal());
    fs::path dir = folder;
    for (int up = 0; up <= MarkerSearchDepth && !dir.empty(); ++up) {
        std::ifstream marker(dir / SourceTreeMarker);
        std::string relative;
        if (marker && std::getline(marker, relative) && !relative.empty()) {
            places.push_back((dir / relative / "content").lexically_normal());
            break;  // the nearest build dir is the one this executable belongs to
        }
        // The parent of the root is the root itself, so going on would only look for the same
        // marker again.
        if (dir == dir.root_path()) break;
        dir = dir.parent_path();
    }
    return places;
}

fs::path ContentLocation::For(const fs::path& executable) {
    const std::vector<fs::path> places = Candidates(executable);
    for (const fs::path& place : places) {
        std::error_code error;
        if (fs::is_directory(place, error)) return place;
    }
    // `places` is never empty: Candidates adds the installed place before it looks for a marker.
    return places.front();
}

std::string ContentLocation::Default() {
    return For(RunningExecutable()).string();
}
