// SimProgram: options, one run with its run file and summary, and the many-seed farm.
#include "app/sim/SimProgram.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <thread>

#include "app/ContentLocation.h"
#include "app/StopSignals.h"
#include "app/sim/SimRun.h"

#if __has_include("app/sim/BalanceReport.h")
#include "app/sim/BalanceReport.h"
// Decides at build time whether WriteReport and --report-from can make a balance report; without
// the header the program still builds and plays.
#define ANGLERS_SIM_HAS_REPORT 1
#endif

// POSIX leaves this declaration to the program. The farm passes it to posix_spawn so the children
// get this process's environment.
extern char** environ;

namespace sim {

namespace {

namespace fs = std::filesystem;

std::string Fixed(double value, int decimals = 1) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Rounds to the nearest second before splitting, so 59.6 becomes 60 and prints "1:00", never
// "0:60". Minutes do not roll over into hours: 36000 seconds print as "600:00".
std::string Clock(double seconds) {
    const long whole = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

// Takes its own copy because it sorts. For 10, 20, 30, 40 and q = 0.9 the position is 0.9 * 3 =
// 2.7, so the result is 30 + 10 * 0.7 = 37. An empty list gives 0.
double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto low = static_cast<std::size_t>(at);
    // At q = 1, or with a single value, `low` is already the last index, so the upper neighbour is
    // held inside the vector.
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

bool WriteRun(const RunRecord& record, const std::string& folder, std::string& error) {
    const fs::path file = fs::path(folder) / SimProgram::RunFileName(record.seed);
    std::ofstream out(file);
    out << nlohmann::json(record).dump(1) << "\n";
    // Closing first flushes the buffered text, so a disk that fills up at the last moment shows in
    // the stream state tested next.
    out.close();
    if (!out) {
        error = "could not write " + file.string();
        return false;
    }
    return true;
}

std::string Summary(const RunOutcome& run) {
    const RunRecord& r = run.record;
    std::string line = "seed " + std::to_string(r.seed) + ": " + r.stopReason + " after " +
                       Clock(r.gameSeconds) + " of game time";
    for (const TutorialStepTime& step : r.tutorialSteps)
        if (step.step == "Finish") line += "; tutorial done at " + Clock(step.seconds);
    for (const LevelClearTime& level : r.levels)
        line += "; level " + std::to_string(level.level) + " clear at " + Clock(level.seconds);
    // Both ratios fall back to 0 when no wall time was measured. With 3600 game seconds in 12 wall
    // seconds, 3 of them spent deciding, this prints "300x" and "25 %".
    line += "; " + std::to_string(run.frames) + " frames in " + Fixed(run.wallSeconds, 2) + " s (" +
            Fixed(run.wallSeconds > 0 ? r.gameSeconds / run.wallSeconds : 0, 0) +
            "x game speed; the bot's " + std::to_string(run.decisions) + " looks took " +
            Fixed(run.wallSeconds > 0 ? 100.0 * run.decisionWallSeconds / run.wallSeconds : 0, 0) +
            " % of it)";
    for (const BrokenInvariant& broken : r.brokenInvariants)
        line += "\n  invariant \"" + broken.invariant + "\" broke at frame " +
                std::to_string(broken.frame) + ": " + broken.detail;
    return line;
}

std::string SoakSummary(const SoakFigures& s, const RunRecord& r) {
    std::string text = "soak: " + std::to_string(s.catches) + " catches in " +
                       Fixed(r.gameSeconds / 3600.0, 1) + " h of game time, " +
                       std::to_string(s.frames) + " frames in " + Fixed(s.wallSeconds, 1) + " s (" +
                       Fixed(s.framesPerWallSecond, 0) + " frames/s)\n";
    text += "  memory: peak " + std::to_string(s.peakKilobytes) + " KB, " +
            std::to_string(s.firstTenthKilobytes) + " KB after the first tenth, " +
            std::to_string(s.lastTenthKilobytes) + " KB at the end (" + Fixed(s.growthPercent, 2) +
            " % growth)\n";
    // When allocations were not counted the figure is replaced by words, since a printed 0 would
    // read as a perfect result.
    text += "  allocations per frame between decisions, once steady: " +
            (s.allocationsCounted ? Fixed(s.allocationsPerFrame, 3) : std::string("not counted")) +
            "\n";
    text += "  largest scene: " + std::to_string(s.peakSceneObjects) +
            " objects; invariants broken: " + std::to_string(r.brokenInvariants.size()) + "\n";
    return text;
}

// --seeds: this executable once per seed, `jobs` at a time, each with its own run file.
int Farm(const SimOptions& options, const std::vector<std::string>& args, std::ostream& out,
         std::ostream& err, const std::string& executable) {
    std::string folder = options.reportDir;
    bool temporary = false;
    if (folder.empty()) {
        // The results come back to this process through run files, so a folder is needed even when
        // none was asked for. mkdtemp replaces the XXXXXX inside `pattern`, which afterwards holds
        // the real path.
        std::string pattern = (fs::temp_directory_path() / "anglers-sim-runs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            err << "anglers-sim: could not make a temporary folder for the runs\n";
            return SimProgram::RunError;
        }
        folder = pattern;
        temporary = true;
    }
    // The child's options: ours without --seeds, --report, --jobs; each its own seed.
    std::vector<std::string> common;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--seeds" || args[i] == "--report" || args[i] == "--jobs") {
            // Skips the option's value along with it. Parse has already accepted these arguments,
            // so the value is there.
            ++i;
            continue;
        }
        if (args[i] == "--quiet") continue;
        common.push_back(args[i]);
    }
    // hardware_concurrency may return 0 when the count is unknown; without the floor of 1 the
    // start loop would never start a child.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned jobs = options.jobs > 0 ? static_cast<unsigned>(options.jobs) : cores;

    using WallClock = std::chrono::steady_clock;
    const auto farmStart = WallClock::now();
    // Maps a child's pid to its seed and start time, so an exit can be reported by seed and its
    // duration added up.
    std::map<pid_t, std::pair<unsigned, WallClock::time_point>> running;
    double childSeconds = 0;
    int failures = 0, broken = 0, stopped = 0;
    unsigned next = options.firstSeed;
    bool allStarted = false, stopsForwarded = false;
    // Polls instead of blocking: the stop handlers restart an interrupted waitpid, which
    // would sleep through a SIGTERM sent to this process alone.
    auto reap = [&] {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, WNOHANG);
        // Zero means children exist but none has ended. The short sleep keeps the poll from using
        // up a core, at the price of noticing an exit up to about 20 ms late.
        if (pid == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return;
        }
        if (pid < 0) {
            // ECHILD means there is nothing left to wait for, so the map is emptied or the main
            // loop would never end. After another error the next pass tries again.
            if (errno == ECHILD) running.clear();
            return;
        }
        auto it = running.find(pid);
        if (it == running.end()) return;
        childSeconds += std::chrono::duration<double>(WallClock::now() - it->second.second).count();
        // A child ended by a signal has no exit code and gets -1, which counts as a failure below.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (code == SimRun::InvariantBroken)
            ++broken;
        else if (code == SimRun::Stopped && StopSignals::Requested())
            ++stopped;
        else if (code != 0) {
            ++failures;
            err << "anglers-sim: seed " << it->second.first << " failed (exit " << code << ")\n";
        }
        running.erase(it);
    };
    // Runs until the last seed has been started and no child is left. With seeds 1..10 and 4 jobs,
    // the first pass starts 1 to 4 and later passes start one more for each child that ended.
    while (!allStarted || !running.empty()) {
        // A stop starts no more seeds and hands the signal on to the running ones (Ctrl-C
        // reaches them by itself; a SIGTERM to this process does not).
        if (StopSignals::Requested()) {
            // Setting this before the start loop means no child can begin after the signal was
            // handed on and so miss it. The children are still waited for, and stopsForwarded
            // keeps them from being signalled again on each pass.
            allStarted = true;
            if (!stopsForwarded)
                for (const auto& [pid, run] : running) kill(pid, StopSignals::Which());
            stopsForwarded = true;
        }
        while (!allStarted && running.size() < jobs) {
            std::vector<std::string> childArgs{executable};
            childArgs.insert(childArgs.end(), common.begin(), common.end());
            // Appended after the common options because Parse keeps the last value: a --seed the
            // user gave next to --seeds is overridden here.
            for (const char* a : {"--quiet", "--seed"}) childArgs.push_back(a);
            childArgs.push_back(std::to_string(next));
            childArgs.push_back("--report");
            childArgs.push_back(folder);
            // Points into the strings of childArgs, so it is built only once that vector has
            // stopped growing; a later push_back could move them. posix_spawn needs the closing
            // null pointer.
            std::vector<char*> argv;
            for (std::string& a : childArgs) argv.push_back(a.data());
            argv.push_back(nullptr);
            pid_t pid = 0;
            // Returns an error number instead of setting errno. A seed that could not be started
            // is counted and passed over, so the others still run.
            if (posix_spawn(&pid, executable.c_str(), nullptr, nullptr, argv.data(), environ) !=
                0) {
                err << "anglers-sim: could not start " << executable << " for seed " << next
                    << "\n";
                ++failures;
            } else {
                running[pid] = {next, WallClock::now()};
            }
            // Compared before counting up, so a range ending at the largest unsigned value stops
            // there instead of wrapping round to 0.
            if (next == options.lastSeed)
                allStarted = true;
            else
                ++next;
        }
        // `running` can be empty here when no start succeeded in this pass, and then there is
        // nothing to wait for.
        if (!running.empty()) reap();
    }
    const double farmSeconds = std::chrono::duration<double>(WallClock::now() - farmStart).count();
    if (StopSignals::Requested()) {
        err << "anglers-sim: stopped by " << StopSignals::Name(StopSignals::Which()) << " ("
            << stopped << " run(s) cut short); no report of the runs begun\n";
        // Only a folder made here is removed. In a folder the user named, the run files already
        // written stay.
        if (temporary) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
        return SimRun::Stopped;
    }

    std::vector<RunRecord> runs;
    // Reads by seed and not by order of finishing, so the report's input does not depend on which
    // child was quicker. The exit test sits at the end of the body for the same reason as in the
    // start loop.
    for (unsigned seed = options.firstSeed;; ++seed) {
        std::ifstream in(fs::path(folder) / SimProgram::RunFileName(seed));
        // With exceptions turned off, a missing or broken file gives a discarded value. Valid JSON
        // lacking a field makes get throw instead. Either way the seed is left out of `runs` and
        // shows up in the count below.
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (!json.is_discarded()) {
            try {
                runs.push_back(json.get<RunRecord>());
            } catch (const std::exception&) {
            }
        }
        if (seed == options.lastSeed) break;
    }
    const unsigned asked = options.lastSeed - options.firstSeed + 1;
    if (!options.quiet) {
        // An ordered map, so levels print in ascending order. A level's list holds just the runs
        // that cleared it, which is why every line prints its own run count.
        std::map<int, std::vector<double>> levelTimes;
        std::vector<double> tutorial;
        for (const RunRecord& r : runs) {
            for (const LevelClearTime& l : r.levels) levelTimes[l.level].push_back(l.seconds);
            for (const TutorialStepTime& s : r.tutorialSteps)
                if (s.step == "Finish") tutorial.push_back(s.seconds);
        }
        // The speed-up is the children's summed wall time over the farm's own: four runs of 10 s
        // finished in 12 s give 40 / 12 = 3.33.
        out << runs.size() << " of " << asked << " runs in " << Fixed(farmSeconds, 2) << " s on "
            << jobs << " processes; the runs took " << Fixed(childSeconds, 2)
            << " s in all: a speed-up of "
            << Fixed(farmSeconds > 0 ? childSeconds / farmSeconds : 0, 2) << " over one core\n";
        auto line = [&](const std::string& what, const std::vector<double>& v) {
            out << "  " << what << ": median " << Clock(Quantile(v, 0.5)) << ", 10th "
                << Clock(Quantile(v, 0.1)) << ", 90th " << Clock(Quantile(v, 0.9)) << " ("
                << v.size() << " runs)\n";
        };
        if (!tutorial.empty()) line("tutorial done", tutorial);
        for (const auto& [level, times] : levelTimes)
            line("level " + std::to_string(level) + " clear", times);
        if (broken > 0) out << "  " << broken << " run(s) broke an invariant\n";
    }
    int status = 0;
    // The aggregate is made only for a folder the user named, and from whatever runs could be
    // read, even if some are absent.
    if (!options.reportDir.empty()) {
        std::string message;
        if (!SimProgram::WriteReport(runs, folder, message)) {
            err << "anglers-sim: " << message << "\n";
            status = SimProgram::RunError;
        } else if (!message.empty() && !options.quiet) {
            out << message << "\n";
        }
    }
    if (temporary) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // The order ranks the results: a failed or absent run hides a broken invariant, and a broken
    // invariant hides a report that could not be written.
    if (failures > 0 || runs.size() != asked) {
        err << "anglers-sim: " << (asked - runs.size()) << " of " << asked
            << " runs left no run file; the aggregate is of the others only\n";
        return SimProgram::RunError;
    }
    if (broken > 0) return SimRun::InvariantBroken;
    return status;
}

}  // namespace

// Both the writing run and the farm that reads the files back take the name from here, so the two
// cannot drift apart.
std::string SimProgram::RunFileName(unsigned seed) {
    return "run-" + std::to_string(seed) + ".json";
}

// Called before any play, so a bad folder is reported at once and not after a long run. Creates
// absent parent folders too; a folder that already exists is no error.
bool SimProgram::WritableFolder(const std::string& folder, std::string& error) {
    std::error_code failed;
    fs::create_directories(folder, failed);
    if (failed || !fs::is_directory(folder)) {
        error =
            "the report folder " + folder + " cannot be made" +
            (failed ? ": " + failed.message() : std::string(": a file of that name is in the way"));
        return false;
    }
    // Whether the folder can be written to is found by really writing a small file. The inner
    // block ends the stream's life before the file is removed, and a failed removal is ignored.
    const fs::path probe = fs::path(folder) / ".anglers-sim-probe";
    {
        std::ofstream out(probe);
        out << "probe\n";
        out.close();
        if (!out) {
            error = "the report folder " + folder + " is not writable";
            return false;
        }
    }
    fs::remove(probe, failed);
    return true;
}

// Turns the report writer's zero-for-success into true. `message` can be set on success too, and
// the farm then prints it as information.
bool SimProgram::WriteReport(const std::vector<RunRecord>& runs, const std::string& folder,
                             std::string& message) {
#ifdef ANGLERS_SIM_HAS_REPORT
    return WriteBalanceReport(runs, folder, message) == 0;
#else
    (void)runs;
    message = "wrote the run files to " + folder + " (this build has no balance report)";
    return true;
#endif
}

// Settles the cases that play nothing first: wrong options, help, then a report from existing
// files. After that it either starts the farm or plays one game in this process; a farm child
// comes through here again with a single --seed.
int SimProgram::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::string& executable) {
    std::string error;
    const auto options = SimOptions::Parse(args, error);
    if (!options) {
        err << "anglers-sim: " << error << "\n" << SimOptions::Usage();
        return SimOptions::UsageError;
    }
    if (options->help) {
        out << SimOptions::Usage();
        return 0;
    }
    if (!options->reportFrom.empty()) {
#ifdef ANGLERS_SIM_HAS_REPORT
        std::string message;
        const bool written = WriteBalanceReportFromRunFiles(options->reportFrom, message) == 0;
        (written ? out : err) << (written ? "" : "anglers-sim: ") << message << "\n";
        return written ? 0 : RunError;
#else
        err << "anglers-sim: this build has no balance report\n";
        return RunError;
#endif
    }
    if (!options->reportDir.empty() && !WritableFolder(options->reportDir, error)) {
        err << "anglers-sim: " << error << "\n";
        return RunError;
    }
    if (options->seedsGiven) {
        std::string self = executable;
        // The caller's path wins; asking the system is the fallback. Without a path there is
        // nothing for the farm to start.
        if (self.empty()) self = ContentLocation::RunningExecutable().string();
        if (self.empty()) {
            err << "anglers-sim: cannot tell where this executable is, to start one per seed\n";
            return RunError;
        }
        return Farm(*options, args, out, err, self);
    }

    const RunOutcome run = SimRun::Play(*options);
    // A run that broke an invariant or was stopped still has a record worth keeping, so it goes on
    // to be written and summed up. Other non-zero results end here with their message.
    if (run.status != 0 && run.status != SimRun::InvariantBroken && run.status != SimRun::Stopped) {
        err << "anglers-sim: " << run.message << "\n";
        return run.status;
    }
    if (!options->reportDir.empty()) {
        if (!WriteRun(run.record, options->reportDir, error)) {
            err << "anglers-sim: " << error << "\n";
            return RunError;
        }
    }
    // A non-zero status prints its summary to `err` even with --quiet. The farm's children run
    // quiet, so this is how a broken invariant's details reach the user.
    if (!options->quiet || run.status != 0) (run.status != 0 ? err : out) << Summary(run) << "\n";
    if (options->soakCatches) out << SoakSummary(run.soak, run.record);
    return run.status;
}

}  // namespace sim
