// POSIX calls throughout: the standard streams cannot fsync.
#include "platform/store/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Callers pass errno by value and build the text before closing or unlinking, since those calls
// may change errno.
std::string Describe(const char* what, const std::filesystem::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // A write may take fewer bytes than offered: if 4 of 10 are taken, the next pass offers
        // the remaining 6. EINTR means nothing was written, so the same range is tried again.
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A bare name such as "save.json" has an empty parent path, which cannot be opened as a directory;
// "." stands in for it.
std::filesystem::path DirectoryOf(const std::filesystem::path& path) {
    auto dir = path.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

// Writes, flushes and closes; closes even on failure.
bool FinishFile(int fd, std::string_view contents, const std::filesystem::path& path,
                std::string& error) {
    if (!WriteAll(fd, contents)) {
        error = Describe("cannot write", path, errno);
        ::close(fd);
        return false;
    }
    // The data must be on disk before a caller renames the file. Otherwise the rename could
    // survive a power cut that the contents did not, leaving a short or empty file under the final
    // name.
    if (::fsync(fd) != 0) {
        error = Describe("cannot flush", path, errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = Describe("cannot close", path, errno);
        return false;
    }
    return true;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// An open temporary file beside `path`, or -1 with `error` set.
int OpenTemporary(const std::filesystem::path& path, std::filesystem::path& temporary,
                  std::string& error) {
    // Staying in the target's directory keeps both names on one file system, which rename
    // requires. For "save.json" the pattern is "save.json.tmp-XXXXXX".
    auto pattern =
        (DirectoryOf(path) / (path.filename().string() + DurableFile::kTemporaryMark + "XXXXXX"))
            .string();
    // mkostemp overwrites the X characters in place, so it needs a writable, null-terminated
    // buffer; the name it chose is read back from there.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Describe("cannot create a temporary file beside", path, errno);
        return -1;
    }
    temporary = name.data();
    return fd;
}

}  // namespace

DurableFile::ReadStatus DurableFile::Read(const std::filesystem::path& path, std::string& contents,
                                          std::string& error, std::size_t maxBytes) {
    contents.clear();
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        error = Describe("cannot open", path, errno);
        return ReadStatus::Failed;
    }
    // Inspects the open descriptor, not the path, so the file checked is the very one read below
    // even if the path is renamed meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = Describe("cannot inspect", path, errno);
        ::close(fd);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path.string() + " is " + KindOf(info.st_mode) + ", not a regular file";
        ::close(fd);
        return ReadStatus::NotRegular;
    }
    auto tooLarge = [&] {
        error = path.string() + " is larger than " + std::to_string(maxBytes >> 20) + " MiB";
        contents.clear();
        ::close(fd);
        return ReadStatus::TooLarge;
    };
    // A file of exactly maxBytes is accepted; one byte more is refused before anything is read.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
    // The size only sets the reserve. The loop reads until end of file, so a file that shrinks or
    // grows meanwhile is still taken at its real length.
    contents.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Describe("cannot read", path, errno);
            ::close(fd);
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        contents.append(buffer, static_cast<std::size_t>(n));
        // Checked after each block, so contents exceeds the limit by at most one 64 KiB buffer
        // before the read is given up.
        if (contents.size() > maxBytes) return tooLarge();  // grew while we read
    }
    ::close(fd);
    return ReadStatus::Ok;
}

bool DurableFile::WriteAtomically(const std::filesystem::path& path, std::string_view contents,
                                  std::string& error) {
    auto temporary = WriteTemporary(path, contents, error);
    if (!temporary) return false;
    if (::rename(temporary->c_str(), path.c_str()) != 0) {
        error = Describe("cannot replace", path, errno);
        ::unlink(temporary->c_str());
        return false;
    }
    // By now the new contents already stand at the path. False from here means only that the
    // rename may not outlast a power cut.
    return SyncDirectory(DirectoryOf(path), error);
}

DurableFile::ReplaceStatus DurableFile::ReplaceKeepingPrevious(
    const std::filesystem::path& path, const std::filesystem::path& previous,
    std::string_view contents, std::string& error, const MayReplace& mayReplace) {
    // The slow step that can run out of space comes first, while both generations are untouched.
    // With A at path and Z at previous, the first rename below puts A over Z, and the second puts
    // the new text at path.
    auto temporary = WriteTemporary(path, contents, error);
    if (!temporary) return ReplaceStatus::Failed;
    // An empty function counts as permission. A refusal removes the temporary file and passes on
    // the guard's own reason in error.
    if (mayReplace && !mayReplace(error)) {
        ::unlink(temporary->c_str());
        return ReplaceStatus::Refused;
    }
    // No file yet (the first save, or one put aside as damaged): nothing to keep.
    if (::rename(path.c_str(), previous.c_str()) != 0 && errno != ENOENT) {
        error = "cannot keep " + path.string() + " as " + previous.string() + ": " +
                std::strerror(errno);
        ::unlink(temporary->c_str());
        return ReplaceStatus::Failed;
    }
    if (::rename(temporary->c_str(), path.c_str()) != 0) {
        error = Describe("cannot replace", path, errno);
        ::unlink(temporary->c_str());
        return ReplaceStatus::Failed;
    }
    // One flush covers both renames provided previous lies in the same directory as path. Failed
    // can therefore also mean that the new text is in place but not confirmed on disk.
    return SyncDirectory(DirectoryOf(path), error) ? ReplaceStatus::Replaced
                                                   : ReplaceStatus::Failed;
}

// The returned file is already closed, and the caller must rename or unlink it; nothing here
// removes it later.
std::optional<std::filesystem::path> DurableFile::WriteTemporary(const std::filesystem::path& path,
                                                                 std::string_view contents,
                                                                 std::string& error) {
    std::filesystem::path temporary;
    int fd = OpenTemporary(path, temporary, error);
    if (fd < 0) return std::nullopt;
    if (!FinishFile(fd, contents, temporary, error)) {
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    return temporary;
}

bool DurableFile::RenameNoReplace(const std::filesystem::path& from,
                                  const std::filesystem::path& to, std::string& error,
                                  bool* existed) {
    if (existed) *existed = false;
    // The kernel checks for the target and renames in one step, so no other process can create the
    // target in between, as it could after a separate existence test.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system without the flag: a hard link refuses to replace just the same.
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return true;
        }
    }
    // errno comes from whichever call failed last, renameat2 or link. Both report an existing
    // target as EEXIST, so the test fits either route.
    if (existed) *existed = errno == EEXIST;
    error = "cannot rename " + from.string() + " to " + to.string() + ": " + std::strerror(errno);
    return false;
}

bool DurableFile::SyncDirectory(const std::filesystem::path& directory, std::string& error) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Describe("cannot open directory", directory, errno);
        return false;
    }
    // Some file systems cannot flush a directory; the rename is as durable as they allow.
    bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    // Saved because close may change errno before the message is built.
    int err = errno;
    ::close(fd);
    if (!ok) error = Describe("cannot flush directory", directory, err);
    return ok;
}

// Creating a real file also finds a read-only file system, which permission bits alone would not
// show. No bytes are written, so true does not promise room for the contents.
bool DurableFile::CanWriteBeside(const std::filesystem::path& path, std::string& error) {
    std::filesystem::path temporary;
    int fd = OpenTemporary(path, temporary, error);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(temporary.c_str());
    return true;
}
