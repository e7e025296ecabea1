// GameRunner: what the executable does with its options: check the content, set up the
// store in the data directory, boot the game scene and run it, in a window or headless,
// then save, wait for the save to be on disk and leave. Every failure is a message and an exit
// status, never a crash. A run that saves nothing by necessity (a read-only folder, a
// record that must not be replaced, a lock that cannot be taken) says so at start and at
// the end, and exits 0; a save that was expected to work and failed, or saving that
// stopped in play, exits 1.
#pragma once

#include <filesystem>

#include "app/CommandLine.h"

class GameRunner {
public:
    static constexpr int ContentError = 2;
    static constexpr int StartError = 1;

    explicit GameRunner(CommandLine options) : options(std::move(options)) {}
    int Run();

private:
    int CheckContent();
    bool PrepareStore();
    int RunHeadless();
    // The window (GameRunnerWindow.cpp): it opens before the store, so a machine that
    // cannot show it leaves the save alone.
    int RunWindow();
    int Finish(long frames);

    CommandLine options;
    std::filesystem::path dataFolder;
};
