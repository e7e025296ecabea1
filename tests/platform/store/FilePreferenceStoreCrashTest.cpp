// A crash at any moment must leave a prefs.json (or, killed between the two renames of a
// save, a prefs.previous.json) that is one whole saved version, and no older than the
// newest save the store said was on disk. A child process saves changing
// content in a loop and reports, through a pipe, each version once the store has it on
// disk; it is killed with SIGKILL at random moments, and after each kill a fresh store
// must load exactly one of the versions, not older than the last one reported.
// ANGLERS_KILL_TEST_KILLS sets the number of kills (long runs: 1000 and more).
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/FilePreferenceStore.h"
#include "tests/platform/TempDirectory.h"

namespace {

// Version n of the store's contents: its size and keys change with n, so a torn mix of
// two versions cannot pass for either.
std::map<std::string, std::string> Version(long n) {
    std::map<std::string, std::string> values;
    values["version"] = std::to_string(n);
    const int keys = 1 + static_cast<int>(n % 7);
    const std::size_t size = static_cast<std::size_t>((n * 7919) % 20000);
    for (int k = 0; k < keys; ++k)
        values["key" + std::to_string(k)] =
            std::string(size, static_cast<char>('a' + (n + k) % 26));
    return values;
}

void Report(int pipe, long version) {
    if (::write(pipe, &version, sizeof version) != sizeof version) ::_exit(1);
}

// Reports firstVersion - 1 once the store is loaded, then every version it knows durable.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, long firstVersion, int reports) {
    // Dies with the test if the test dies first.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    FilePreferenceStore store(dir);
    Report(reports, firstVersion - 1);
    std::uint64_t reported = 0;
    for (long n = firstVersion; n < firstVersion + 1000000; ++n) {
        for (int k = 0; k < 7; ++k) store.DeleteKey("key" + std::to_string(k));
        for (const auto& [key, value] : Version(n)) store.SetString(key, value);
        if (!store.Save()) ::_exit(1);
        // Save number s carried version firstVersion + s - 1.
        const std::uint64_t durable = store.DurableSaves();
        if (durable > reported) {
            reported = durable;
            Report(reports, firstVersion + static_cast<long>(durable) - 1);
        }
    }
    ::_exit(0);
}

// Reads every report until `deadline` (or until the pipe closes); the newest wins.
void ReadReports(int pipe, long& newest, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{pipe, POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(std::max<long>(0, left.count()))) <= 0) return;
        long version = 0;
        if (::read(pipe, &version, sizeof version) != sizeof version) return;
        newest = std::max(newest, version);
    }
}

// On a real disk rather than in memory: fsync takes its time there, so a store that
// called a save durable before it was would be caught between the two.
struct DiskDirectory : TempDirectory {
    DiskDirectory() {
        std::filesystem::remove_all(path);
        auto pattern = (std::filesystem::temp_directory_path() / "anglers-kill-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        path = ::mkdtemp(name.data()) ? name.data() : "";
    }
};

int Kills() {
    const char* knob = std::getenv("ANGLERS_KILL_TEST_KILLS");
    return knob && std::atoi(knob) > 0 ? std::atoi(knob) : 150;
}

}  // namespace

TEST(FilePreferenceStoreCrash, KilledSavesLeaveAWholeVersionNoOlderThanTheLastReported) {
    DiskDirectory dir;
    ASSERT_FALSE(dir.path.empty());
    std::mt19937 rng(20240611);
    const int kills = Kills();
    long newestEver = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const long firstVersion = 10000000L * (kill + 1);
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveForever(dir.path, firstVersion, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        long reported = 0;
        // Wait for the child to have loaded, so the kill lands among its saves.
        ReadReports(pipeEnds[0], reported, std::chrono::steady_clock::now());
        if (reported == 0) {
            pollfd wait{pipeEnds[0], POLLIN, 0};
            ::poll(&wait, 1, 10000);
            ReadReports(pipeEnds[0], reported, std::chrono::steady_clock::now());
        }
        const auto delay =
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 12000)(rng));
        ReadReports(pipeEnds[0], reported, std::chrono::steady_clock::now() + delay);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // What the child wrote before it died counts too.
        ReadReports(pipeEnds[0], reported,
                    std::chrono::steady_clock::now() + std::chrono::seconds(5));
        ::close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
        ASSERT_GE(reported, firstVersion - 1) << "the child never loaded";
        const long floor = reported >= firstVersion ? reported : newestEver;

        // Killed between a save's two renames: prefs.json is missing and the previous
        // generation holds the last whole version, which is what a load takes then.
        auto text = std::filesystem::exists(dir.path / "prefs.json")
                        ? dir.Read("prefs.json")
                        : dir.Read("prefs.previous.json");
        if (floor == 0 && text.empty()) continue;  // killed before any first save
        auto document = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(document.is_object()) << "torn file of " << text.size() << " bytes";
        std::map<std::string, std::string> loaded;
        for (const auto& [key, value] : document.items()) loaded[key] = value.get<std::string>();
        ASSERT_TRUE(loaded.count("version"));
        const long version = std::stol(loaded["version"]);
        EXPECT_GE(version, floor) << "older than a save reported durable";
        EXPECT_EQ(loaded, Version(version));
        newestEver = std::max(newestEver, version);

        // The store itself agrees and finds nothing to put aside.
        FilePreferenceStore store(dir.path);
        EXPECT_EQ(store.GetString("version"), loaded["version"]);
        EXPECT_EQ(dir.FilesStartingWith("prefs.corrupt-"), std::vector<std::string>{});
        EXPECT_EQ(dir.FilesStartingWith("prefs.json.tmp"), std::vector<std::string>{});
        if (HasFatalFailure() || HasNonfatalFailure()) break;
    }
}
