// ContentLocation: where the game finds its content when no --content is given. Nothing
// about the machine it was built on is compiled in, so a build or an install may move:
// the content is looked up from the executable's own place. An installed game
// (<prefix>/bin/anglers) reads <prefix>/share/merge-anglers/content; a game run from a
// build dir reads the content of the source tree that build dir was configured from,
// which the build dir names, relative to itself, in its "anglers-source-tree" file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class ContentLocation {
public:
    // Relative to the executable's folder.
    static constexpr const char* InstalledContent = "../share/merge-anglers/content";
    // Written into the build dir at configure time; holds the path to the source tree.
    static constexpr const char* SourceTreeMarker = "anglers-source-tree";
    // How many folders above the executable a build dir may be.
    static constexpr int MarkerSearchDepth = 3;

    // The running executable, from /proc/self/exe; empty when it cannot be told.
    static std::filesystem::path RunningExecutable();

    // The content folder for the executable at `executable`, in order of preference. When
    // none exists, the first place looked at: the game's content check then names it.
    static std::filesystem::path For(const std::filesystem::path& executable);
    // The places For looks at, in order.
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& executable);

    // For(RunningExecutable()), as a string.
    static std::string Default();
};
