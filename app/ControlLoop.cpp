// ControlLoop: read, answer, flush; a front end waiting for each answer never stalls.
// Lines come bounded from ControlLines.
#include "app/ControlLoop.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "app/ControlInterface.h"
#include "app/ControlLines.h"
#include "app/GameRunner.h"
#include "app/SteppedGame.h"
#include "app/StopSignals.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentReport.h"
#include "platform/store/PreferenceStore.h"

namespace {

// Standard input a chunk at a time. The stop handlers restart interrupted reads, so a plain
// blocking read would sleep through a SIGTERM: wait in short polls and look at the flag.
long ReadStdin(char* buffer, std::size_t size) {
    for (;;) {
        if (StopSignals::Requested()) return -1;
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, 100) <= 0) continue;
        const ssize_t got = read(STDIN_FILENO, buffer, size);
        if (got >= 0) return static_cast<long>(got);
        if (errno != EINTR) return 0;
    }
}

ControlLines StreamLines(std::istream& in) {
    return ControlLines(
        [&in](char* buffer, std::size_t size) -> long {
            in.read(buffer, static_cast<std::streamsize>(size));
            return static_cast<long>(in.gcount());
        },
        ControlInterface::MaxLineBytes);
}

}  // namespace

int ControlLoop::Run(SteppedGame& game, std::istream& in, std::ostream& out) {
    ControlLines lines = StreamLines(in);
    return Run(
        game, [&lines](std::string& line) { return lines.Next(line); }, out);
}

int ControlLoop::Run(SteppedGame& game, const std::function<bool(std::string&)>& nextLine,
                     std::ostream& out, Screenshotter screenshotter,
                     const std::string& defaultScreenshotFile) {
    ControlInterface control(game);
    if (screenshotter) control.SetScreenshotter(std::move(screenshotter), defaultScreenshotFile);
    std::string line;
    bool outputClosed = false;
    // A stop signal ends the input at once, lines already sent included.
    while (!control.QuitRequested() && !StopSignals::Requested() && nextLine(line)) {
        out << control.Handle(line) << '\n' << std::flush;
        // Nobody reads the answers any more (SIGPIPE is ignored, so the write fails).
        if (!out) {
            outputClosed = true;
            break;
        }
    }
    // End of input, a stop signal and a closed output save like "quit"; quitting waits for
    // the disk.
    if (!control.QuitRequested()) control.Save();
    const bool durable = PreferenceStore::Current().Flush();
    if (StopSignals::Requested())
        std::cerr << "anglers: stopped by " << StopSignals::Name(StopSignals::Which()) << "\n";
    if (outputClosed)
        std::cerr << "anglers: standard output is closed, so no answer can be written; "
                     "stopped after saving\n";
    if (control.LastSaveFailed() || !durable) {
        std::cerr << "anglers: progress could not be written\n";
        return 1;
    }
    return outputClosed ? 1 : 0;
}

int ControlLoop::Start(const CommandLine& options, std::istream& in, std::ostream& out,
                       Screenshotter screenshotter) {
    SteppedGame game(SteppedGame::Options{options.seed, options.screenWidth, options.screenHeight,
                                          options.safeArea});
    std::string error;
    if (!game.Boot(error)) {
        AssetDatabase::Report().Print(std::cerr);
        std::cerr << "anglers: " << error << "\n";
        return game.Main() ? GameRunner::StartError : GameRunner::ContentError;
    }
    ControlLines lines = &in == &std::cin ? ControlLines(ReadStdin, ControlInterface::MaxLineBytes)
                                          : StreamLines(in);
    return Run(
        game, [&lines](std::string& line) { return lines.Next(line); }, out,
        std::move(screenshotter), options.screenshot);
}
