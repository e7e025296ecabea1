// ContentRoot: the folder content is read from and the rules for naming files in it.
// Content is addressed by path without extension ("fish/type1" is <root>/fish/type1.json);
// a path that would leave the folder ("..", absolute) is refused. Reading a file parses it
// and, for a derived template, merges its chain of bases.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentReport.h"
#include "platform/content/ContentSource.h"

class ContentRoot {
public:
    enum class Status { Ok, BadPath, Missing, Invalid };

    ContentRoot() = default;
    explicit ContentRoot(std::string directory);

    const std::string& directory() const { return dir; }
    // The folder's own name, which problems show in front of each path ("content").
    const std::string& displayName() const { return shownName; }

    // The canonical key of a path ("./fish//type1.json" → "fish/type1"), or false with
    // the reason in `error` when the path is empty or escapes the folder.
    static bool Normalize(std::string_view path, std::string& key, std::string& error);
    std::string FileOf(const std::string& key) const;       // on disk
    std::string ShownFileOf(const std::string& key) const;  // in problems

    // Reads and parses the file of `key`, merging its bases. Problems inside the file (and
    // its bases) go to the report; a missing file is only the status, since who asked
    // decides what to say about it.
    Status Read(const std::string& key, ContentReport& report, ContentSource& out) const;

    // The keys of every .json file under the folder, sorted.
    std::vector<std::string> AllKeys(ContentReport& report) const;

    static constexpr int kMaxDepth = 100;

private:
    Status ReadChain(const std::string& key, ContentReport& report, ContentSource& out,
                     std::vector<std::string>& chain) const;
    Status Parse(const std::string& key, ContentReport& report, ContentSource& out) const;

    std::string dir;
    std::string shownName = "content";
};
