// DataFolderLock: one game per data folder. The lock is an exclusive flock on
// "anglers.lock" in the folder, held for as long as this object lives and dropped by the
// kernel when the process ends, however it ends. The holder writes its process id into
// the file so that a second game can say who is running. A folder in which the file can
// neither be made nor opened cannot be locked; nothing can be written there either.
// A lock on a file that was since removed or replaced keeps nobody out: a game that
// starts then takes a lock of its own, so a holder asks StillHeld() before each write.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

class DataFolderLock {
public:
    static constexpr const char* kFileName = "anglers.lock";
    enum class State { Held, Busy, Unavailable };

    // Tries once, without waiting.
    explicit DataFolderLock(const std::filesystem::path& directory);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    State state() const { return current; }
    // Busy: "process <pid>" of the holder, as far as its file says.
    const std::string& Holder() const { return holder; }
    // Unavailable: why.
    const std::string& Error() const { return error; }
    // Held, and the folder's "anglers.lock" is still the file locked (same device and
    // inode); otherwise false with why. Reads only, so any thread may ask.
    bool StillHeld(std::string& why) const;

private:
    std::filesystem::path path;
    dev_t device = 0;
    ino_t inode = 0;
    int fd = -1;
    State current = State::Unavailable;
    std::string holder;
    std::string error;
};
