/*
 * The constructor opens the lock file, checks it, tries the lock and settles the state for the
 * object's whole life. Only a Held lock keeps its descriptor open, and closing that descriptor in
 * the destructor releases the lock.
 */
#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DataFolderLock::DataFolderLock(const std::filesystem::path& directory) {
    const auto path = directory / kFileName;
    // O_CLOEXEC matters because a started program that inherited the descriptor would keep the
    // lock alive. O_NOFOLLOW rejects a symbolic link under this name.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    bool writable = true;
    // No O_TRUNC: before the lock is ours, the file may hold the running holder's process id.
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd < 0) {
        // A read-only folder may still hold the file of an earlier run: a lock on it
        // keeps two games apart all the same.
        writable = false;
        fd = ::open(path.c_str(), O_RDONLY | kFlags);
    }
    if (fd < 0) {
        error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path.string() + " is not a regular file";
        ::close(fd);
        fd = -1;
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            current = State::Busy;
            // At most 31 bytes are read; "4242\n" becomes "process 4242".
            char text[32] = {};
            ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            std::string pid(text, n > 0 ? static_cast<std::size_t>(n) : 0);
            while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
            holder = pid.empty() ? "another process" : "process " + pid;
        } else {
            error = "cannot lock " + path.string() + ": " + std::strerror(errno);
        }
        ::close(fd);
        fd = -1;
        return;
    }
    current = State::Held;
    if (writable) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        // Without emptying first, "99\n" written over "12345\n" would leave "99\n45\n".
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
        }
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd >= 0) ::close(fd);
}
