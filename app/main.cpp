// The game's executable: reads the options and hands them to the runner, which opens
// the window unless told --headless.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "app/StopSignals.h"

namespace {

// A standard stream started closed would be the number the next file opened gets (the
// data folder's lock, a save being written), and the game's output would land in it. A
// closed input reads as empty, closed error output as /dev/null, and closed standard
// output as a pipe nobody reads, so that writing an answer fails as when the reader left.
void OpenClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        int opened = -1;
        if (fd == STDOUT_FILENO) {
            int ends[2];
            if (pipe(ends) == 0) {
                opened = ends[1];
                close(ends[0]);
            }
        } else {
            opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        }
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    OpenClosedStandardStreams();
    // Before anything else: a signal from here on saves or leaves the record as it was.
    StopSignals::Install();
    // A reader that went away makes writes to standard output fail instead of killing the
    // game unsaved; the control loop sees the failed write, saves and says so.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = CommandLine::Parse(args, error);
    if (!options) {
        std::cerr << "anglers: " << error << "\n" << CommandLine::Usage();
        return CommandLine::UsageError;
    }
    if (options->help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    try {
        return GameRunner(std::move(*options)).Run();
    } catch (const std::exception& e) {
        std::cerr << "anglers: stopped by an unexpected error: " << e.what() << "\n";
        return GameRunner::StartError;
    }
}
