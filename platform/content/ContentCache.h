// ContentCache: the content files of one load, each opened, read and parsed once. A
// derived template is merged once, from its own parsed document over its base's merged
// one, so a base that many templates derive from is still read once. A file's problems
// are reported the first time it is asked for; a file that is missing or broken is
// remembered as such and not looked for again.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ContentReport.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/ContentSource.h"

class ContentCache {
public:
    struct Entry {
        ContentRoot::Status status = ContentRoot::Status::Missing;
        ContentSource source;   // merged with its bases; empty unless the status is Ok
        std::size_t bases = 0;  // how many templates it derives through
    };

    // The most templates one may derive through. Each base is a nested read, so an
    // endless chain would end the process on its stack; no real template comes near it.
    static constexpr std::size_t kMaxDerivationDepth = 64;

    ContentCache() = default;
    explicit ContentCache(std::string directory) : files(std::move(directory)) {}

    const ContentRoot& root() const { return files; }

    // The file of a normalised key, with its bases merged in. The entry lives as long as
    // the cache.
    const Entry& Read(const std::string& key, ContentReport& report);
    // The keys of every file under the root, listed once.
    const std::vector<std::string>& AllKeys(ContentReport& report);

    // Files opened from disk since the cache was made.
    std::size_t Opens() const { return files.Opens(); }

private:
    const Entry& ReadChain(const std::string& key, ContentReport& report,
                           std::vector<std::string>& chain);
    void Derive(Entry& derived, ContentReport& report, std::vector<std::string>& chain);

    ContentRoot files;
    std::map<std::string, Entry, std::less<>> entries;
    std::optional<std::vector<std::string>> keys;
};
