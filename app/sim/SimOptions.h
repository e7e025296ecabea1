// SimOptions: what anglers-sim is asked to do. Parsing never exits or throws; a wrong
// option comes back as a message naming it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sim {

struct SimOptions {
    unsigned seed = 1;
    bool seedsGiven = false;  // --seeds A..B: one process per seed
    unsigned firstSeed = 1, lastSeed = 1;
    std::optional<double> minutes;  // game time; unset: until the game is finished or the cap
    double capMinutes = 600.0;      // the longest run when no --minutes is given
    bool capGiven = false;          // a soak plays past the default cap
    std::optional<long long> soakCatches;
    bool checkInvariants = false;
    std::string reportDir;     // empty: no run files
    std::string reportFrom;    // --report-from: the report of the run files there, no play
    std::string dataDir;       // empty: a fresh temporary folder, removed at the end
    std::string contentDir;    // empty: the content next to the executable
    bool memoryStore = false;  // no disk at all (tests, benchmarks)
    int decideEveryFrames = 30;
    double tapsPerSecond = 3.0;
    double paybackSeconds = 120.0;
    int jobs = 0;                  // --seeds: processes at once; 0: one per core
    bool stopWhenFinished = true;  // off: play on after the last level (benchmarks)
    bool quiet = false;
    bool log = false;  // every gesture on stderr
    bool help = false;

    static constexpr int UsageError = 64;

    // The options, or nullopt with `error` set.
    static std::optional<SimOptions> Parse(const std::vector<std::string>& args,
                                           std::string& error);
    static const char* Usage();
};

}  // namespace sim
