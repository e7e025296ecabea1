// The game's executable: reads the options and hands them to the runner, which opens
// the window unless told --headless.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "app/StopSignals.h"

int main(int argc, char** argv) {
    // Before anything else: a signal from here on saves or leaves the record as it was.
    StopSignals::Install();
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
