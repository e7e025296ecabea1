// BackgroundFileWriter's write and what it reports: the same in the desktop build (on the
// writer thread) and in the browser (at once, in Submit), so a change to either reaches
// both.
#include <cstdio>

#include "platform/store/BackgroundFileWriter.h"

DurableFile::ReplaceStatus BackgroundFileWriter::Write(const Values& values,
                                                       std::string& error) const {
    return DurableFile::ReplaceKeepingPrevious(file, previous, render(values), error, guard);
}

void BackgroundFileWriter::Settle(DurableFile::ReplaceStatus status, const std::string& error,
                                  std::uint64_t number) {
    if (status == DurableFile::ReplaceStatus::Refused) {
        stopped = error;
        pending.reset();
        std::fprintf(stderr, "Preferences: %s; nothing more is saved this run.\n", error.c_str());
    } else if (status == DurableFile::ReplaceStatus::Replaced) {
        durable = number;
        if (lastFailed) std::fprintf(stderr, "Preferences: %s is saved again.\n", file.c_str());
        lastFailed = false;
    } else if (!lastFailed) {
        // Once per run of failures: every later save would only repeat it.
        std::fprintf(stderr,
                     "Preferences: cannot save: %s; the previous file is kept and the next "
                     "save tries again.\n",
                     error.c_str());
        lastFailed = true;
    }
}
