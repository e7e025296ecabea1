/*
 * Turns content paths into keys, finds the file for a key under one folder and parses it, refusing
 * what is reached through a link out of that folder. A read checks the folders on the way, opens
 * the file, reads it through that descriptor, parses the text and accepts only an object. ReadFile
 * and the two file-name methods expect a key as Normalize makes it, since they do not look for
 * ".." themselves. The resolved root and the folders found inside are remembered, so later reads
 * skip those checks.
 */
#include "platform/content/ContentRoot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/content/ContentJsonParser.h"
#include "platform/content/SafeJsonParser.h"

namespace fs = std::filesystem;

ContentRoot::ContentRoot(std::string directory) : dir(std::move(directory)) {
    fs::path p = fs::path(dir).lexically_normal();
    std::string name = p.filename().string();
    // A directory written "data/content/" has an empty last part, so the name comes from its
    // parent path, "content". When that is empty too, as for "/", the default name stays.
    if (name.empty()) name = p.parent_path().filename().string();
    if (!name.empty()) shownName = name;
}

bool ContentRoot::Normalize(std::string_view path, std::string& key, std::string& error) {
    const std::string quoted = "\"" + std::string(path) + "\"";
    key.clear();
    if (path.find('\0') != std::string_view::npos) {
        error = "path " + quoted + " is not a valid path";
        return false;
    }
    if (!path.empty() && (path.front() == '/' || path.front() == '\\')) {
        error = "path " + quoted + " leaves the content root";
        return false;
    }
    std::size_t start = 0;
    // The bound is inclusive because a path may end in an empty step: "a/" gives "a", then an
    // empty step at position 2 that is skipped. After the last step start is one past the size,
    // which ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view step = path.substr(start, end - start);
        start = end + 1;
        if (step.empty() || step == ".") continue;
        // Any ".." is refused, even in "a/../b", which would stay inside. The half-built key is
        // cleared so that a failed call leaves nothing usable behind.
        if (step == "..") {
            error = "path " + quoted + " leaves the content root";
            key.clear();
            return false;
        }
        if (!key.empty()) key += '/';
        key += step;
    }
    constexpr std::string_view extension = ".json";
    // One extension is dropped, and only when a name is left in front of it: "a.json.json" becomes
    // "a.json", while "fish/.json" stays as it is. FileOf adds the extension back.
    if (key.size() > extension.size() && key.ends_with(extension) &&
        key[key.size() - extension.size() - 1] != '/')
        key.resize(key.size() - extension.size());
    // Reached by "" and also by paths made only of skipped steps, such as "./".
    if (key.empty()) {
        error = "empty content path";
        return false;
    }
    // "a/..json" would name "a/.." once the extension is gone.
    if (key == ".." || key.ends_with("/..") || key == "." || key.ends_with("/.")) {
        error = "path " + quoted + " is not a valid path";
        key.clear();
        return false;
    }
    return true;
}

std::string ContentRoot::FileOf(const std::string& key) const {
    return (fs::path(dir) / (key + ".json")).string();
}

std::string ContentRoot::ShownFileOf(const std::string& key) const {
    return shownName + "/" + key + ".json";
}

// Says where a link ends up. The target is filled in only for Outside, where the caller needs it
// for the message.
ContentRoot::Place ContentRoot::FollowLink(const std::string& onDisk, bool wantFile,
                                           std::string& target) {
    std::error_code ec;
    const fs::path resolved = fs::canonical(onDisk, ec);
    if (ec) return Place::Missing;  // a link to nothing
    // If the root cannot be resolved, realRoot stays empty and the next link tries again.
    if (realRoot.empty()) {
        realRoot = fs::canonical(dir, ec).string();
        if (ec) return Place::Missing;
    }
    // Comparing text is enough here because both paths are canonical, with no links or ".." left
    // in them. With the root at /srv/content, a link to /srv/content2/a.json gives
    // "../content2/a.json" and counts as outside, which a plain prefix comparison would miss.
    const fs::path below = resolved.lexically_relative(realRoot);
    if (below.empty() || *below.begin() == "..") {
        target = resolved.string();
        return Place::Outside;
    }
    const fs::file_status status = fs::status(resolved, ec);
    // A link to the wrong kind of thing, such as a folder where a file is wanted, counts as
    // missing.
    if (ec || (wantFile ? !fs::is_regular_file(status) : !fs::is_directory(status)))
        return Place::Missing;
    return Place::Inside;
}

// For "a/b/c" this checks "a" and then "a/b"; the last step is the file itself and is left to
// OpenInside. A key without a slash is Inside without a look at the disk.
ContentRoot::Place ContentRoot::LocateFolders(const std::string& key, std::string& why) {
    // One look at each folder per root: links are rare and cost more.
    for (std::size_t slash = key.find('/'); slash != std::string::npos;
         slash = key.find('/', slash + 1)) {
        std::string folder = key.substr(0, slash);
        if (foldersInside.count(folder)) continue;
        const std::string onDisk = (fs::path(dir) / folder).string();
        std::error_code ec;
        // symlink_status describes the link itself; status would follow it and hide that there is
        // a link to check.
        const fs::file_status status = fs::symlink_status(onDisk, ec);
        if (ec || !fs::exists(status)) return Place::Missing;
        if (fs::is_symlink(status)) {
            std::string target;
            const Place place = FollowLink(onDisk, false, target);
            if (place == Place::Outside)
                why = "lies in \"" + folder + "\", which links to \"" + target +
                      "\", outside the content folder";
            if (place != Place::Inside) return place;
        } else if (!fs::is_directory(status)) {
            return Place::Missing;
        }
        // Only folders that passed are remembered, so one that was missing is looked up again on
        // the next read.
        foldersInside.insert(std::move(folder));
    }
    return Place::Inside;
}

int ContentRoot::OpenInside(const std::string& onDisk, Place& place, std::string& why) {
    // Non-blocking: a FIFO put here must not hang the start (it is no regular file anyway).
    constexpr int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    // O_NOFOLLOW makes the open fail with ELOOP when the last step is a link. It does not cover
    // links among the folders before it, which is why LocateFolders has to run first.
    int fd = ::open(onDisk.c_str(), flags | O_NOFOLLOW);
    // Any other failure returns -1 with place unchanged, and the caller reads the reason from
    // errno.
    if (fd >= 0 || errno != ELOOP) return fd;
    // The file is a link: followed only when it stays inside the folder.
    std::string target;
    place = FollowLink(onDisk, true, target);
    if (place == Place::Outside) why = "links to \"" + target + "\", outside the content folder";
    if (place != Place::Inside) return -1;
    return ::open(onDisk.c_str(), flags);
}

ContentRoot::Whole ContentRoot::ReadWhole(int fd, std::string& text) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Whole::Failed;
    // The check is made on the open descriptor, so it describes the very file that is read below.
    if (!S_ISREG(info.st_mode)) return Whole::NotAFile;
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < text.size()) {
        // A read may return fewer bytes than asked for, so the loop goes on until the size seen by
        // fstat is filled. Bytes added to the file after that are not read.
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Whole::Failed;
        if (n == 0) break;  // shorter than it was a moment ago: what is there
        got += static_cast<std::size_t>(n);
    }
    // Cuts off the unfilled tail when the file ended early.
    text.resize(got);
    return Whole::Ok;
}

bool ContentRoot::ParseText(const std::string& text, const std::string& file, ContentReport& report,
                            ContentSource::Json& document) {
    const auto tooDeep = [&] {
        report.Add(file, "", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return false;
    };
    // Only NotPlain falls out of the switch; the other results are final.
    switch (ContentJsonParser::Parse(text, kMaxDepth, document)) {
        case ContentJsonParser::Result::Ok:
            return true;
        case ContentJsonParser::Result::TooDeep:
            return tooDeep();
        case ContentJsonParser::Result::NotPlain:
            break;
    }
    // Broken or unusual text: the library's parser has the last word and the message.
    if (SafeJsonParser::NestsDeeperThan(text, kMaxDepth)) return tooDeep();
    try {
        document = ContentSource::Json::parse(text);
        return true;
    } catch (const ContentSource::Json::exception& e) {
        // The library reports bad text by exception; it stops here.
        std::string what = e.what();
        // Keeps only what follows the library's bracketed exception name.
        if (std::size_t close = what.find("] "); what.starts_with("[json.") && close != what.npos)
            what = what.substr(close + 2);
        report.Add(file, "", "invalid JSON: " + what);
        return false;
    }
}

ContentRoot::Status ContentRoot::ReadFile(const std::string& key, ContentReport& report,
                                          ContentSource& out) {
    // The path, shown name and an empty object are set before anything can fail, so out is usable
    // with every status.
    out.path = key;
    out.file = ShownFileOf(key);
    out.document = ContentSource::Json::object();
    if (dir.empty()) return Status::Missing;
    std::string why;
    const std::string onDisk = FileOf(key);
    Place place = LocateFolders(key, why);
    const int fd = place == Place::Inside ? OpenInside(onDisk, place, why) : -1;
    // Saved at once, because later calls may change errno. It means something only if an open was
    // tried, so both tests of place come before it is used.
    const int openError = errno;
    if (place == Place::Outside) {
        // Refused like a path with "..": content is what lies inside the folder.
        report.Add(out.file, "", std::move(why));
        return Status::Invalid;
    }
    if (place == Place::Missing) return Status::Missing;
    if (fd < 0) {
        // ENOTDIR means that a step on the way is not a folder, so the file cannot exist either.
        if (openError == ENOENT || openError == ENOTDIR) return Status::Missing;
        report.Add(out.file, "", std::string("cannot read the file: ") + std::strerror(openError));
        return Status::Invalid;
    }
    ++opens;
    std::string content;
    const Whole whole = ReadWhole(fd, content);
    ::close(fd);
    // The descriptor is already closed here, so the returns below cannot leak it.
    if (whole == Whole::NotAFile) return Status::Missing;
    if (whole == Whole::Failed) {
        report.Add(out.file, "", "cannot read the file");
        return Status::Invalid;
    }
    if (!ParseText(content, out.file, report, out.document)) {
        // Whatever the failed parse left is dropped, so Invalid comes with an empty object.
        out.document = ContentSource::Json::object();
        return Status::Invalid;
    }
    // Valid JSON such as "[1, 2]" gets this far and is refused here.
    if (!out.document.is_object()) {
        report.Add(out.file, "", "expected a JSON object");
        out.document = ContentSource::Json::object();
        return Status::Invalid;
    }
    // With the whole document recorded under "", Locate can shorten any pointer down to this
    // entry. It also drops origins left in out from earlier use.
    out.SetOrigin("", {out.file, ""});
    return Status::Ok;
}

std::vector<std::string> ContentRoot::AllKeys(ContentReport& report) const {
    std::vector<std::string> keys;
    std::error_code ec;
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        report.Add(shownName, "", "cannot list the content folder: " + ec.message());
        return keys;
    }
    // Entries are spelt "<dir>/<relative>", so the key is the rest of the text: no call
    // that resolves the path on disk.
    const std::size_t prefix = (fs::path(dir) / "x").native().size() - 1;
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            report.Add(shownName, "", "cannot list the content folder: " + ec.message());
            break;
        }
        std::error_code fileError;
        // The link test comes first because is_regular_file follows links and would pass over a
        // broken one.
        const bool candidate = it->is_symlink(fileError) || it->is_regular_file(fileError);
        if (!candidate || it->path().extension() != ".json") continue;
        std::string key, error;
        // For the directory "content" the prefix is 8, so "content/fish/type1.json" is cut to
        // "fish/type1.json" and becomes the key "fish/type1".
        if (Normalize(it->path().generic_string().substr(prefix), key, error)) keys.push_back(key);
    }
    // The iterator gives entries in no set order; sorting makes the result repeatable.
    std::sort(keys.begin(), keys.end());
    return keys;
}
