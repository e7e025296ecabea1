/*
 * Turns a set of simulated runs into a report folder: CSV tables, a JSON file, plots and an HTML
 * page that ties them together. Run records are checked first, then old output is removed, the
 * tables and JSON are written, an external bash script draws the plots, and the page is written
 * last. A failure at any step returns a status code and leaves its reason in the caller's message.
 * Because the page comes after every check, its presence marks a report that was finished. Reports
 * can start from records in memory or from record files read out of the folder.
 */
#include "app/sim/BalanceReport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/sim/BalanceTables.h"
#include "app/sim/ReportFile.h"
#include "app/sim/RunRecordFiles.h"

// Handed to posix_spawn so the plotting script inherits this process's environment, PATH included.
extern char** environ;

namespace sim {

namespace fs = std::filesystem;

namespace {

constexpr const char* PageFile = "index.html";
constexpr const char* JsonFile = "report.json";
constexpr const char* PlotLog = "plots.log";
// What the script exits with when gnuplot is not installed.
constexpr int ScriptNoGnuplot = 3;

// Gives the last non-blank lines, each on a new indented line, ready to append to a message. A
// file that cannot be opened gives an empty string.
std::string LastLines(const fs::path& file, int count) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    std::string out;
    // The size is compared before subtracting because it is unsigned: 3 lines with a count of 5
    // would wrap round to a huge index. With 7 lines and a count of 5 the loop starts at index 2.
    for (std::size_t i = lines.size() > static_cast<std::size_t>(count) ? lines.size() - count : 0;
         i < lines.size(); ++i)
        out += "\n  " + lines[i];
    return out;
}

// Runs `bash script dir` with its output in the log; the exit code, or -1 when it could
// not be started.
int RunScript(const std::string& script, const fs::path& dir, const fs::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Order matters: descriptor 1 is opened on the log first, then 2 is made a copy of it, so
    // output and errors share one file position and do not overwrite each other. Swapped, errors
    // would go wherever the parent's output goes.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // argv takes pointers to writable characters, so the arguments are local strings that stay
    // alive until the spawn call returns.
    std::string bash = "/bin/bash", scriptArg = script, dirArg = dir.string();
    char* argv[] = {bash.data(), scriptArg.data(), dirArg.data(), nullptr};
    pid_t pid = 0;
    const int started = posix_spawn(&pid, bash.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    // A signal arriving during the wait interrupts waitpid without the child having ended, so only
    // errors other than EINTR give up.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A script killed by a signal is reported the way a shell does it, for example 137 for signal
    // 9, so it counts as a failed run and not as one that never started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// After a failed call no page stands in the folder: the one there is not of these runs.
void WithdrawPage(const std::string& dir) {
    // Errors are dropped here: the callers are already returning a failure, and their message
    // holds the reason that matters.
    std::error_code ignored;
    if (fs::is_directory(dir, ignored)) fs::remove(fs::path(dir) / PageFile, ignored);
}

// Every file the plotting script draws: the plots, then their pictures.
std::vector<std::string> Drawn() {
    std::vector<std::string> files = BalanceReport::PlotFiles();
    // Both calls return a reference to the same static vector, which is what makes this begin and
    // end a valid pair. Returning by value would break it.
    files.insert(files.end(), BalanceReport::PlotPictureFiles().begin(),
                 BalanceReport::PlotPictureFiles().end());
    return files;
}

}  // namespace

// These names are the contract with the plotting script: each one is deleted before the script
// runs and must exist, non-empty, afterwards. The page's captions use the same names, so a change
// here belongs there too.
const std::vector<std::string>& BalanceReport::PlotFiles() {
    static const std::vector<std::string> files = {"money.svg",          "income.svg",
                                                   "fishermen.svg",      "stages.svg",
                                                   "tutorial-steps.svg", "purchases.svg"};
    return files;
}

const std::vector<std::string>& BalanceReport::PlotPictureFiles() {
    // Built once, on first use, from the plot names: money.svg gives money.png. A plot added to
    // that list gets its picture name without further work.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> pictures;
        for (const std::string& plot : PlotFiles())
            pictures.push_back(fs::path(plot).replace_extension(".png").string());
        return pictures;
    }();
    return files;
}

std::string BalanceReport::FindPlotScript() {
    // The environment variable wins over the search, and its value is returned unchecked; the
    // caller tests that the file exists. Set but empty counts as not set.
    if (const char* set = std::getenv("ANGLERS_BALANCE_PLOTS"); set && *set) return set;
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return "";
    // The build dir names the source tree it was configured from (see the top CMakeLists).
    fs::path dir = self.parent_path();
    // Looks in the executable's own folder and up to three above it. A marker in /w/build holding
    // ".." gives /w/build/../scripts/balance-plots, normalised to /w/scripts/balance-plots.
    for (int up = 0; up <= 3 && !dir.empty(); ++up) {
        std::ifstream marker(dir / "anglers-source-tree");
        std::string relative;
        if (marker && std::getline(marker, relative) && !relative.empty())
            return (dir / relative / "scripts" / "balance-plots").lexically_normal().string();
        // The parent of the root is the root itself, so without this stop the remaining rounds
        // would read the same place again.
        if (dir == dir.root_path()) break;
        dir = dir.parent_path();
    }
    return "";
}

// Builds the whole page as a string and touches no file. Links are bare file names, so they
// resolve within the report folder wherever it is moved.
std::string BalanceReport::Page(const BalanceTables& tables) {
    const std::vector<ReportTable> all = tables.Tables();
    auto h = ReportTable::HtmlText;
    std::string seeds;
    for (const auto& run : tables.perRun)
        seeds += (seeds.empty() ? "" : ", ") + std::to_string(run.seed);
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>Merge Anglers balance report</title>\n<style>\n"
            "body { font-family: sans-serif; margin: 2em; max-width: 70em; color: #222; }\n"
            "figure { margin: 1em 0; } img { max-width: 100%; border: 1px solid #ddd; }\n"
            "table { border-collapse: collapse; margin: 0.5em 0 1.5em; font-size: 0.9em; }\n"
            "th, td { border: 1px solid #ccc; padding: 0.2em 0.6em; text-align: right; }\n"
            "th { background: #f0f0f0; } td:first-child { text-align: left; }\n"
            "</style>\n</head>\n<body>\n<h1>Merge Anglers balance report</h1>\n";
    page << "<p>" << tables.runCount << " run" << (tables.runCount == 1 ? "" : "s") << " (seed"
         << (tables.runCount == 1 ? " " : "s ") << h(seeds) << "), " << tables.finishedCount
         << " finished the last stage of the last level. Times are game time. Each figure is "
            "the median over the seeds with the 10th and 90th percentile; a tutorial step, "
            "stage or level counts only the runs that got there, and its label says how many "
            "when not all did. Series over time count the runs still playing.</p>\n";
    const std::vector<std::pair<std::string, std::string>> captions = {
        {"Money held over time", "money.svg"},
        {"Income per second over time", "income.svg"},
        {"Fishermen by level over time", "fishermen.svg"},
        {"Time to clear each stage", "stages.svg"},
        {"Time to each tutorial step", "tutorial-steps.svg"},
        {"Purchase prices", "purchases.svg"}};
    page << "<h2>Plots</h2>\n";
    for (const auto& [caption, file] : captions)
        page << "<figure><img src=\"" << file << "\" alt=\"" << h(caption) << "\"><figcaption>"
             << h(caption) << " (<a href=\"" << fs::path(file).replace_extension(".png").string()
             << "\">PNG</a>)</figcaption></figure>\n";
    page << "<h2>Tables</h2>\n";
    for (const ReportTable& table : all) {
        // Tables kept off the page are still linked from the file list below, which goes through
        // all of them.
        if (!table.onPage) continue;
        page << "<h3>" << h(table.title) << "</h3>\n<p>" << h(table.about) << " (<a href=\""
             << h(table.file) << "\">" << h(table.file) << "</a>)</p>\n"
             << table.Html();
    }
    page << "<h2>Files</h2>\n<ul>\n<li><a href=\"" << JsonFile << "\">" << JsonFile
         << "</a>: everything above, for tools</li>\n";
    for (const ReportTable& table : all)
        page << "<li><a href=\"" << h(table.file) << "\">" << h(table.file)
             << "</a>: " << h(table.title) << "</li>\n";
    for (const auto& run : tables.perRun) {
        const std::string file = RunRecordFiles::FileName(run.seed);
        page << "<li><a href=\"" << file << "\">" << file << "</a>: the run's record</li>\n";
    }
    page << "</ul>\n</body>\n</html>\n";
    return page.str();
}

int WriteBalanceReport(const std::vector<RunRecord>& runs, const std::string& dir,
                       std::string& message, const BalanceReportOptions& options) {
    // Checked before the folder is touched, so unusable runs cost an earlier report only its page,
    // not its tables or plots.
    const std::string problem = BalanceTables::Problem(runs);
    if (!problem.empty()) {
        message = "no balance report: " + problem;
        WithdrawPage(dir);
        return BalanceReport::BadRuns;
    }
    const fs::path folder(dir);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        message = "cannot write the balance report into " + dir + ": " +
                  (error ? error.message() : "it is not a folder");
        return BalanceReport::CannotWrite;
    }
    // What says "complete" goes first, so an earlier report never passes for this one.
    std::vector<std::string> stale = {PageFile, JsonFile};
    const std::vector<std::string> drawn = Drawn();
    stale.insert(stale.end(), drawn.begin(), drawn.end());
    for (const std::string& file : stale) {
        // Removing a file that does not exist is not an error, so a first report into an empty
        // folder passes through here.
        fs::remove(folder / file, error);
        if (error) {
            message = "cannot write the balance report into " + dir + ": cannot remove the old " +
                      file + ": " + error.message();
            return BalanceReport::CannotWrite;
        }
    }

    const BalanceTables tables(runs);
    for (const ReportTable& table : tables.Tables())
        if (!ReportFile::Write(folder / table.file, table.Csv(), message)) {
            message = "cannot write the balance report: " + message;
            return BalanceReport::CannotWrite;
        }
    if (!ReportFile::Write(folder / JsonFile, tables.Json().dump(1) + "\n", message)) {
        message = "cannot write the balance report: " + message;
        return BalanceReport::CannotWrite;
    }

    // Opens every message of the NoPlots results below: by then the tables and JSON are on disk
    // and stay there, and only the page is held back.
    const std::string tablesWritten = "the tables and " + (folder / JsonFile).string() +
                                      " are written, but the page (index.html) is not: ";
    const std::string script =
        options.plotScript.empty() ? BalanceReport::FindPlotScript() : options.plotScript;
    if (script.empty() || !fs::is_regular_file(script)) {
        message = tablesWritten + "the plotting script " +
                  (script.empty() ? std::string("scripts/balance-plots") : script) +
                  " was not found (set ANGLERS_BALANCE_PLOTS to it)";
        return BalanceReport::NoPlots;
    }
    const fs::path log = folder / PlotLog;
    const int exit = RunScript(script, folder, log);
    if (exit == ScriptNoGnuplot) {
        message = tablesWritten +
                  "gnuplot is not installed; install it with: apt-get install gnuplot-nox";
        return BalanceReport::NoPlots;
    }
    // The log is quoted only for a script that ran; a negative code means there is no exit status
    // to report.
    if (exit != 0) {
        message = tablesWritten + "the plotting script " + script +
                  (exit < 0 ? std::string(" could not be started")
                            : " failed (exit " + std::to_string(exit) + "); " + log.string() +
                                  " says:" + LastLines(log, 5));
        return BalanceReport::NoPlots;
    }
    for (const std::string& plot : drawn) {
        // An exit code of 0 is not taken as proof: each plot and picture must be a regular file
        // with content, or the page would show broken images.
        if (!fs::is_regular_file(folder / plot, error) ||
            fs::file_size(folder / plot, error) == 0) {
            message = tablesWritten + "the plotting script made no " + plot + "; " + log.string() +
                      " says:" + LastLines(log, 5);
            return BalanceReport::NoPlots;
        }
    }
    if (!ReportFile::Write(folder / PageFile, BalanceReport::Page(tables), message)) {
        message = "cannot write the balance report's page: " + message;
        return BalanceReport::CannotWrite;
    }
    // The log goes only after full success, since the failure messages above point to it. Failing
    // to delete it does not change the result.
    fs::remove(log, error);
    message = "balance report of " + std::to_string(tables.runCount) + " run" +
              (tables.runCount == 1 ? "" : "s") + ": " + (folder / PageFile).string();
    return BalanceReport::Written;
}

int WriteBalanceReportFromRunFiles(const std::string& dir, std::string& message,
                                   const BalanceReportOptions& options) {
    std::vector<RunRecord> runs;
    // Records that cannot be read end the same way as records that fail the check: the old page is
    // withdrawn and the result is BadRuns.
    if (ReadRunRecords(dir, runs, message) != 0) {
        message = "no balance report: " + message;
        WithdrawPage(dir);
        return BalanceReport::BadRuns;
    }
    return WriteBalanceReport(runs, dir, message, options);
}

}  // namespace sim
