// ContentRoot: the folder content is read from and the rules for naming files in it.
// Content is addressed by path without extension ("fish/type1" is <root>/fish/type1.json);
// a path that would leave the folder ("..", absolute) is refused, and so is a file reached
// through a link that points outside it. Reading a file opens and parses it; merging a
// derived template with its bases is the content cache's work, over parsed documents.
#pragma once

#include <cstddef>
#include <set>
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

    // Opens and parses the one file of `key`, as authored (no base merged). Problems inside
    // the file go to the report; a missing file is only the status, since who asked decides
    // what to say about it.
    Status ReadFile(const std::string& key, ContentReport& report, ContentSource& out);

    // The keys of every .json file under the folder, sorted. Links are listed too, so that
    // one pointing outside is refused with a problem rather than skipped unseen.
    std::vector<std::string> AllKeys(ContentReport& report) const;

    // Files opened since this root was made: each read of the disk counts once.
    std::size_t Opens() const { return opens; }

    static constexpr int kMaxDepth = 100;

private:
    enum class Place { Inside, Missing, Outside };
    enum class Whole { Ok, NotAFile, Failed };
    // Whether every folder on the way to `key`'s file is there and stays inside the root
    // once links are followed; `why` says which link leads out, and where.
    Place LocateFolders(const std::string& key, std::string& why);
    // Opens the file for reading unless it is a link that leads out (`place` says so).
    int OpenInside(const std::string& onDisk, Place& place, std::string& why);
    Place FollowLink(const std::string& onDisk, bool wantFile, std::string& target);
    // The whole of an open regular file.
    static Whole ReadWhole(int fd, std::string& text);
    // False after reporting why the text is no JSON document.
    static bool ParseText(const std::string& text, const std::string& file, ContentReport& report,
                          ContentSource::Json& document);

    std::string dir;
    std::string shownName = "content";
    std::size_t opens = 0;
    std::string realRoot;                 // resolved the first time a link is met
    std::set<std::string> foldersInside;  // folders (relative) already found inside
};
