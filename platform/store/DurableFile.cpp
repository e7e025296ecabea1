// POSIX calls throughout: the standard streams cannot fsync.
#include "platform/store/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

std::string Describe(const char* what, const std::filesystem::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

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

}  // namespace

DurableFile::ReadStatus DurableFile::Read(const std::filesystem::path& path, std::string& contents,
                                          std::string& error) {
    contents.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        error = Describe("cannot open", path, errno);
        return ReadStatus::Failed;
    }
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
    }
    ::close(fd);
    return ReadStatus::Ok;
}

bool DurableFile::WriteAtomically(const std::filesystem::path& path, std::string_view contents,
                                  std::string& error) {
    auto pattern = (DirectoryOf(path) / (path.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Describe("cannot create a temporary file beside", path, errno);
        return false;
    }
    std::filesystem::path temporary(name.data());
    if (!FinishFile(fd, contents, temporary, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Describe("cannot replace", path, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return SyncDirectory(DirectoryOf(path), error);
}

bool DurableFile::CreateExclusive(const std::filesystem::path& path, std::string_view contents,
                                  std::string& error, bool* existed) {
    if (existed) *existed = false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (existed) *existed = errno == EEXIST;
        error = Describe("cannot create", path, errno);
        return false;
    }
    if (!FinishFile(fd, contents, path, error)) return false;
    return SyncDirectory(DirectoryOf(path), error);
}

bool DurableFile::SyncDirectory(const std::filesystem::path& directory, std::string& error) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Describe("cannot open directory", directory, errno);
        return false;
    }
    // Some file systems cannot flush a directory; the rename is as durable as they allow.
    bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    int err = errno;
    ::close(fd);
    if (!ok) error = Describe("cannot flush directory", directory, err);
    return ok;
}
