// BackgroundFileWriter in the browser: a page has no thread to write from, and its files
// live in memory until the page hands them to the browser's storage, so Submit writes
// the text at once (atomically, as on the desktop) and Flush has nothing left to wait
// for. The page notices a newer Durable() number and takes the folder to storage itself.
#include <cstdio>

#include "platform/store/BackgroundFileWriter.h"
#include "platform/store/DurableFile.h"

BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path file, Render render)
    : file(std::move(file)), render(std::move(render)) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    stopping = true;
}

std::uint64_t BackgroundFileWriter::Submit(Values values) {
    const std::uint64_t number = ++submitted;
    if (writing || stopping) return number;  // a render that saves again; a store going away
    pendingNumber = number;
    writing = true;
    std::string error;
    const bool ok = DurableFile::WriteAtomically(file, render(values), error);
    writing = false;
    if (ok) {
        durable = number;
        if (lastFailed) std::fprintf(stderr, "Preferences: %s is saved again.\n", file.c_str());
        lastFailed = false;
    } else if (!lastFailed) {
        std::fprintf(stderr,
                     "Preferences: cannot save: %s; the previous file is kept and the next "
                     "save tries again.\n",
                     error.c_str());
        lastFailed = true;
    }
    return number;
}

bool BackgroundFileWriter::Flush() {
    return durable == submitted;
}

std::uint64_t BackgroundFileWriter::Durable() const {
    return durable;
}

void BackgroundFileWriter::Run() {}
