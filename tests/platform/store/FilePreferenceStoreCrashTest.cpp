// A crash in the middle of Save must leave the previous prefs.json or the new one, never
// a torn file. A child process saves changing content in a loop and is killed with
// SIGKILL at random moments; after each kill the file must parse and be exactly one of
// the versions the child wrote.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>
#include <string>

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

// Tells the parent through `ready` once the first version is on disk, so every kill
// lands among saves rather than during start-up.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, long firstVersion, int ready) {
    // Dies with the test if the test dies first.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    FilePreferenceStore store(dir);
    for (long n = firstVersion; n < firstVersion + 100000; ++n) {
        for (int k = 0; k < 7; ++k) store.DeleteKey("key" + std::to_string(k));
        for (const auto& [key, value] : Version(n)) store.SetString(key, value);
        if (!store.Save()) ::_exit(1);
        if (n == firstVersion) {
            char byte = 1;
            if (::write(ready, &byte, 1) != 1) ::_exit(1);
        }
    }
    ::_exit(0);
}

}  // namespace

TEST(FilePreferenceStoreCrash, KilledSavesNeverLeaveATornFile) {
    TempDirectory dir;
    std::mt19937 rng(20240611);
    for (int kill = 0; kill < 30; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const long firstVersion = 1000000L * (kill + 1);
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveForever(dir.path, firstVersion, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        char byte = 0;
        const bool started = ::read(pipeEnds[0], &byte, 1) == 1;
        ::close(pipeEnds[0]);

        ::usleep(std::uniform_int_distribution<useconds_t>(0, 8000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the saving child failed before its first save";

        auto text = dir.Read("prefs.json");
        auto document = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(document.is_object()) << "torn file of " << text.size() << " bytes";
        std::map<std::string, std::string> loaded;
        for (const auto& [key, value] : document.items()) loaded[key] = value.get<std::string>();
        ASSERT_TRUE(loaded.count("version"));
        const long version = std::stol(loaded["version"]);
        EXPECT_GE(version, firstVersion);
        EXPECT_EQ(loaded, Version(version));

        // The store itself agrees and finds nothing to put aside.
        FilePreferenceStore store(dir.path);
        EXPECT_EQ(store.GetString("version"), loaded["version"]);
        EXPECT_EQ(dir.FilesStartingWith("prefs.corrupt-"), std::vector<std::string>{});
        EXPECT_EQ(dir.FilesStartingWith("prefs.json.tmp"), std::vector<std::string>{});
    }
}
