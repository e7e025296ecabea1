// BackgroundFileWriter: puts one file on disk from a thread of its own, so the caller
// never waits for the disk. Submit() hands over the values the whole file is made of (the
// preference store's keys); the thread renders them into the file's text, so the caller
// pays for a copy only. Values not yet started on are replaced by newer ones, so the
// thread only ever writes the newest.
// Each write is durable and atomic (DurableFile::ReplaceKeepingPrevious): the file on disk
// is always one whole text, and the text it replaces stays beside it as the previous
// generation. A failed write is reported once on stderr and left for the next Submit to
// retry with its newer text; Flush() waits for the thread to go idle. A guard, asked
// before each replacement, can stop all writing for the rest of the run.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/store/DurableFile.h"

class BackgroundFileWriter {
public:
    using Values = std::map<std::string, std::string>;
    // Turns values into the file's text; called on the writer thread.
    using Render = std::function<std::string(const Values&)>;

    // Asked on the writing thread before each replacement; false (with why) stops writing.
    using Guard = DurableFile::MayReplace;

    BackgroundFileWriter(std::filesystem::path file, std::filesystem::path previous, Render render,
                         Guard guard = {});
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;
    // Writes what is pending, then stops the thread.
    ~BackgroundFileWriter();

    // Queues `values` as the next contents of the file; returns their number (1, 2, ...).
    std::uint64_t Submit(Values values);
    // Waits until nothing is pending or being written. True when the newest submitted
    // text is on disk (or nothing was ever submitted).
    bool Flush();
    // The number of the newest text known to be on disk; 0 before the first.
    std::uint64_t Durable() const;
    // Why the guard stopped writing; empty while it writes.
    std::string Stopped() const;

private:
    void Run();
    // The write both builds share (BackgroundFileWriterWrite.cpp): renders `values` and
    // replaces the file with them, keeping the one it replaces. Touches no member state,
    // so the thread runs it unlocked.
    DurableFile::ReplaceStatus Write(const Values& values, std::string& error) const;
    // Takes in how write `number` went: on disk, refused for the run, or failed (said once
    // per run of failures). The thread calls it under the lock.
    void Settle(DurableFile::ReplaceStatus status, const std::string& error, std::uint64_t number);

    const std::filesystem::path file;
    const std::filesystem::path previous;
    const Render render;
    const Guard guard;
    mutable std::mutex mutex;
    std::condition_variable wake;  // the thread: something to write, or stop
    std::condition_variable idle;  // Flush: the thread went idle
    std::optional<Values> pending;
    std::uint64_t submitted = 0;
    std::uint64_t pendingNumber = 0;
    std::uint64_t durable = 0;
    bool writing = false;
    bool lastFailed = false;
    bool stopping = false;
    std::string stopped;  // set once, by the writing thread
    std::thread thread;   // started by the first Submit
};
