/*
 * Takes the lock entirely in the constructor: open or create the file, check that it is a regular
 * one, then try flock once. Each failure after the open closes the descriptor and sets it back to
 * -1, so only a held lock keeps one. Success records the file's device and inode, which StillHeld
 * compares with whatever the path names at that later moment.
 */
#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DataFolderLock::DataFolderLock(const std::filesystem::path& directory)
    : path(directory / kFileName) {
    // O_NONBLOCK keeps a read-only open of a FIFO from waiting for a writer, so fstat below can
    // turn it down. O_NOFOLLOW makes the open fail on a symbolic link.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    bool writable = true;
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
            char text[32] = {};
            ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            // A failed read or a still empty file leaves this empty, and the holder becomes
            // "another process".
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
    device = info.st_dev;
    inode = info.st_ino;
    if (writable) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        // Emptied first because a shorter number would leave old digits: "123" written over
        // "45678" would read "123", then "8" on a second line.
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
        }
    }
}

bool DataFolderLock::StillHeld(std::string& why) const {
    if (current != State::Held) {
        why = "the lock " + path.string() + " is not held";
        return false;
    }
    struct stat now {};
    // lstat does not follow links, so a symbolic link put at the path shows its own inode and
    // counts as a replacement.
    if (::lstat(path.c_str(), &now) != 0) {
        why = errno == ENOENT
                  ? "the lock " + path.string() + " was removed"
                  : "cannot inspect the lock " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    if (now.st_dev != device || now.st_ino != inode) {
        why = "the lock " + path.string() + " was replaced by another file";
        return false;
    }
    return true;
}

DataFolderLock::~DataFolderLock() {
    if (fd >= 0) ::close(fd);
}
