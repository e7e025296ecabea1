// GameRunner: what the executable does with its options: check the content, set up the
// store in the data directory, boot the game scene and run it, headless for now, then
// save and leave. Every failure is a message and an exit status, never a crash.
#pragma once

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

    CommandLine options;
};
