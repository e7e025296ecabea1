// BackgroundFileWriter in the browser: a page has no thread to write from, and its files
// live in memory until the page hands them to the browser's storage, so Submit writes
// the text at once (atomically and keeping the previous generation, as on the desktop)
// and Flush has nothing left to wait for. The page notices a newer Durable() number and
// takes the folder to storage itself.
#include "platform/store/BackgroundFileWriter.h"
#include "platform/store/DurableFile.h"

BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path file,
                                           std::filesystem::path previous, Render render,
                                           Guard guard)
    : file(std::move(file)),
      previous(std::move(previous)),
      render(std::move(render)),
      guard(std::move(guard)) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    stopping = true;
}

std::uint64_t BackgroundFileWriter::Submit(Values values) {
    const std::uint64_t number = ++submitted;
    // A render that saves again; a store going away; a guard that stopped the writing.
    if (writing || stopping || !stopped.empty()) return number;
    pendingNumber = number;
    writing = true;
    std::string error;
    const auto status = Write(values, error);
    writing = false;
    Settle(status, error, number);
    return number;
}

bool BackgroundFileWriter::Flush() {
    return durable == submitted;
}

std::uint64_t BackgroundFileWriter::Durable() const {
    return durable;
}

std::string BackgroundFileWriter::Stopped() const {
    return stopped;
}

void BackgroundFileWriter::Run() {}
