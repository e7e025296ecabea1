// ControlLoop: read, answer, flush; a front end waiting for each answer never stalls.
#include "app/ControlLoop.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "app/ControlInterface.h"
#include "app/GameRunner.h"
#include "app/HeadlessGame.h"
#include "app/StopSignals.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentReport.h"
#include "platform/store/PreferenceStore.h"

namespace {

// Standard input a line at a time. The stop handlers restart interrupted reads, so a plain
// blocking read would sleep through a SIGTERM: wait in short polls and look at the flag.
class StdinLines {
public:
    bool Next(std::string& line) {
        for (;;) {
            if (StopSignals::Requested()) return false;
            if (const auto end = pending.find('\n'); end != std::string::npos) {
                line.assign(pending, 0, end);
                pending.erase(0, end + 1);
                return true;
            }
            if (atEnd) {
                if (pending.empty()) return false;
                line.swap(pending);
                pending.clear();
                return true;
            }
            pollfd input{STDIN_FILENO, POLLIN, 0};
            if (poll(&input, 1, 100) <= 0) continue;
            char chunk[4096];
            const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
            if (got > 0)
                pending.append(chunk, static_cast<size_t>(got));
            else if (got == 0 || errno != EINTR)
                atEnd = true;
        }
    }

private:
    std::string pending;
    bool atEnd = false;
};

}  // namespace

int ControlLoop::Run(HeadlessGame& game, std::istream& in, std::ostream& out) {
    return Run(
        game, [&in](std::string& line) { return !!std::getline(in, line); }, out);
}

int ControlLoop::Run(HeadlessGame& game, const std::function<bool(std::string&)>& nextLine,
                     std::ostream& out, Screenshotter screenshotter,
                     const std::string& defaultScreenshotFile) {
    ControlInterface control(game);
    if (screenshotter) control.SetScreenshotter(std::move(screenshotter), defaultScreenshotFile);
    std::string line;
    while (!control.QuitRequested() && nextLine(line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out << control.Handle(line) << '\n' << std::flush;
    }
    // End of input and a stop signal save like "quit"; quitting waits for the disk.
    if (!control.QuitRequested()) control.Save();
    const bool durable = PreferenceStore::Current().Flush();
    if (StopSignals::Requested())
        std::cerr << "anglers: stopped by " << StopSignals::Name(StopSignals::Which()) << "\n";
    if (control.LastSaveFailed() || !durable) {
        std::cerr << "anglers: progress could not be written\n";
        return 1;
    }
    return 0;
}

int ControlLoop::Start(const CommandLine& options, std::istream& in, std::ostream& out,
                       Screenshotter screenshotter) {
    HeadlessGame game(HeadlessGame::Options{options.seed, options.screenWidth, options.screenHeight,
                                            options.safeArea});
    std::string error;
    if (!game.Boot(error)) {
        AssetDatabase::Report().Print(std::cerr);
        std::cerr << "anglers: " << error << "\n";
        return game.Main() ? GameRunner::StartError : GameRunner::ContentError;
    }
    if (&in == &std::cin) {
        StdinLines lines;
        return Run(
            game, [&lines](std::string& line) { return lines.Next(line); }, out,
            std::move(screenshotter), options.screenshot);
    }
    return Run(
        game, [&in](std::string& line) { return !!std::getline(in, line); }, out,
        std::move(screenshotter), options.screenshot);
}
