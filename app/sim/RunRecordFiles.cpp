/*
 * Maps seeds to run file names and back, and reads or writes the records in those files. Reading
 * first lists and checks the names, then sorts them by seed, then parses each file, and hands over
 * the result only when every step has succeeded. Both directions take the name from the same
 * class, so a written file is found again.
 */
#include "app/sim/RunRecordFiles.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/sim/ReportFile.h"

namespace sim {

namespace fs = std::filesystem;

std::string RunRecordFiles::FileName(unsigned seed) {
    return "run-" + std::to_string(seed) + ".json";
}

bool RunRecordFiles::SeedOf(const std::string& fileName, unsigned& seed) {
    const std::string prefix = "run-", suffix = ".json";
    // The name must be longer than the two fixed parts together, so there is at least one
    // character between them and the parts cannot overlap.
    if (fileName.size() <= prefix.size() + suffix.size()) return false;
    if (fileName.compare(0, prefix.size(), prefix) != 0) return false;
    if (fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    const char* first = fileName.data() + prefix.size();
    const char* last = fileName.data() + fileName.size() - suffix.size();
    if (!std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; })) return false;
    // Digits alone can still be too large for an unsigned; from_chars reports that and the name is
    // refused.
    const auto [end, error] = std::from_chars(first, last, seed);
    return error == std::errc() && end == last;
}

int ReadRunRecords(const std::string& dir, std::vector<RunRecord>& runs, std::string& message) {
    runs.clear();
    std::error_code error;
    if (!fs::is_directory(dir, error)) {
        message = "no run files: " + dir + " is not a folder";
        return 1;
    }
    std::vector<std::pair<unsigned, fs::path>> files;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // This test is looser than SeedOf: notes.txt is passed over, but run-x.json goes on to
        // SeedOf and stops the read.
        if (name.rfind("run-", 0) != 0 || name.size() < 5 ||
            name.compare(name.size() - 5, 5, ".json") != 0)
            continue;
        unsigned seed = 0;
        if (!RunRecordFiles::SeedOf(name, seed)) {
            message = it->path().string() +
                      ": a run file is named run-<seed>.json, with the seed in digits";
            return 1;
        }
        files.emplace_back(seed, it->path());
    }
    // A failed step also ends the loop, so this check tells a broken listing from a finished one.
    if (error) {
        message = "cannot read the folder " + dir + ": " + error.message();
        return 1;
    }
    if (files.empty()) {
        message = "no run files (run-<seed>.json) in " + dir;
        return 1;
    }
    // Puts equal seeds side by side, so comparing with the previous entry finds duplicates such as
    // run-7.json and run-07.json.
    std::sort(files.begin(), files.end());
    std::vector<RunRecord> read;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& [seed, path] = files[i];
        if (i > 0 && files[i - 1].first == seed) {
            message = path.string() + ": seed " + std::to_string(seed) + " is also in " +
                      files[i - 1].second.string();
            return 1;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Catches a file that did not open; an empty one gets past here and fails in the parse.
        if (!in) {
            message = "cannot read " + path.string();
            return 1;
        }
        try {
            RunRecord run = nlohmann::json::parse(text.str()).get<RunRecord>();
            if (run.seed != seed) {
                message =
                    path.string() + ": the file holds the run of seed " + std::to_string(run.seed);
                return 1;
            }
            read.push_back(std::move(run));
        } catch (const nlohmann::json::exception& e) {
            message = path.string() + " is not a run record: " + e.what();
            return 1;
        }
    }
    // runs stays empty until here, so an error in a later file leaves no partial list.
    runs = std::move(read);
    return 0;
}

int WriteRunRecord(const RunRecord& run, const std::string& dir, std::string& message) {
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        message = "cannot make the folder " + dir + ": " + error.message();
        return 1;
    }
    const nlohmann::json json = run;
    return ReportFile::Write(fs::path(dir) / RunRecordFiles::FileName(run.seed),
                             json.dump(1) + "\n", message)
               ? 0
               : 1;
}

}  // namespace sim
