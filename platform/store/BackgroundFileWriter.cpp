#include "platform/store/BackgroundFileWriter.h"

#include <pthread.h>
#include <signal.h>

#include "platform/store/DurableFile.h"

BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path file,
                                           std::filesystem::path previous, Render render,
                                           Guard guard)
    : file(std::move(file)),
      previous(std::move(previous)),
      render(std::move(render)),
      guard(std::move(guard)) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    if (thread.joinable()) thread.join();
}

std::uint64_t BackgroundFileWriter::Submit(Values values) {
    std::unique_lock lock(mutex);
    if (!stopped.empty()) return ++submitted;  // never written: Flush says so
    pending = std::move(values);
    pendingNumber = ++submitted;
    const std::uint64_t number = pendingNumber;
    if (!thread.joinable()) {
        // The thread takes no signals: they belong to the main thread, whose handlers
        // decide to save and quit.
        sigset_t all, previous;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &previous);
        thread = std::thread(&BackgroundFileWriter::Run, this);
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    const bool asleep = !writing;
    lock.unlock();
    // A busy thread looks for a newer text before it sleeps; only a sleeping one needs waking.
    if (asleep) wake.notify_one();
    return number;
}

bool BackgroundFileWriter::Flush() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [&] { return !pending && !writing; });
    return durable == submitted;
}

std::uint64_t BackgroundFileWriter::Durable() const {
    std::lock_guard lock(mutex);
    return durable;
}

std::string BackgroundFileWriter::Stopped() const {
    std::lock_guard lock(mutex);
    return stopped;
}

void BackgroundFileWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return pending || stopping; });
        if (!pending) break;  // stopping with nothing left to write
        Values values = std::move(*pending);
        const std::uint64_t number = pendingNumber;
        pending.reset();
        writing = true;
        lock.unlock();

        std::string error;
        const auto status = Write(values, error);

        lock.lock();
        writing = false;
        Settle(status, error, number);
        if (!pending) idle.notify_all();
    }
    idle.notify_all();
}
