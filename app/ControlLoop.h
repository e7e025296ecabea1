// ControlLoop: the control interface on a pair of streams: one command per input line,
// one answer per line on the output and nothing else there. It ends at "quit" or at the end
// of input or at a stop signal, saving progress each way and waiting for the disk. A closed
// output ends it too, saved, with status 1: nobody hears the answers.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "app/ControlInterface.h"

class SteppedGame;
struct CommandLine;

class ControlLoop {
public:
    using Screenshotter = ControlInterface::Screenshotter;

    // Boots the game headless with the options' seed and screen, then runs the loop. The
    // runner has checked the content and installed the store. Exit statuses as the game's.
    // With a window's screenshotter the screenshot command works (the options' screenshot
    // file is its default).
    static int Start(const CommandLine& options, std::istream& in, std::ostream& out,
                     Screenshotter screenshotter = {});
    // 0 when the run ended and its progress was written; 1 when the last save failed or the
    // output closed.
    static int Run(SteppedGame& game, std::istream& in, std::ostream& out);
    // The same over any source of lines; nextLine returns false at the end of input. Lines
    // longer than ControlInterface::MaxLineBytes are refused whole (ControlLines bounds them).
    static int Run(SteppedGame& game, const std::function<bool(std::string&)>& nextLine,
                   std::ostream& out, Screenshotter screenshotter = {},
                   const std::string& defaultScreenshotFile = {});
};
