// What the real game does with its progress on disk when it is stopped, shares its
// folder, or finds a folder or a record it must not write over. Each case runs the
// binary on the shipped content and looks at the data folder afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "tests/app/GameProcess.h"
#include "tests/platform/TempDirectory.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// The record is JSON held as text. Its 777 can't be mistaken for the 250 a fresh game starts with,
// so the money alone shows whether this record was used.
const std::string kPlayed = R"({"isInitial":false,"money":777})";

// A data folder holding a played record.
void WritePlayedRecord(const TempDirectory& data) {
    // dump() escapes the record's quotes, because the record is a string value inside the outer
    // JSON object and not a nested object.
    data.Write("prefs.json", json{{"GameSave", kPlayed}}.dump());
}

// Undoes both layers: the file is parsed first, then the string under GameSave. A missing key or
// broken JSON throws, which fails the test.
json StoredSave(const TempDirectory& data) {
    const json prefs = json::parse(data.Read("prefs.json"));
    return json::parse(prefs.at("GameSave").get<std::string>());
}

// With seconds left null the run gets no time limit, so the tests that leave it out end the game
// with a signal.
std::vector<std::string> Headless(const TempDirectory& data, const char* seconds = nullptr) {
    std::vector<std::string> args{"--headless", "--data-dir", data.path.string()};
    if (seconds) args.insert(args.end(), {"--seconds", seconds});
    return args;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Waiting for this text on the game's output puts a signal after start-up; the start-up test
// leaves the wait out on purpose.
constexpr const char* kRunning = "running headless";

}  // namespace

TEST(SavingRun, EachStopSignalSavesAndEndsWithTheSummary) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // A new folder for each signal, so a save made under SIGINT can't pass for one made under
        // SIGTERM. Being declared before the game, it is also destroyed after it.
        TempDirectory data;
        WritePlayedRecord(data);
        GameProcess game(Headless(data));
        ASSERT_TRUE(game.WaitForOutput(kRunning)) << game.Err();
        game.Signal(signal);
        EXPECT_EQ(game.Wait(), 0) << game.Err();
        const json save = StoredSave(data);
        EXPECT_EQ(save.at("isInitial"), false);
        // A lower bound, because the game plays on until the signal lands and may earn meanwhile.
        // A record replaced by a fresh one would show 250 and fail.
        EXPECT_GE(save.at("money").get<int>(), 777);
        const std::string last = game.LastErrLine();
        EXPECT_TRUE(Contains(last, "stopped by SIG")) << last;
        EXPECT_TRUE(Contains(last, "progress saved in " + (data.path / "prefs.json").string()))
            << last;
        EXPECT_EQ(data.FilesStartingWith("prefs.json.tmp"), std::vector<std::string>{});
    }
}

// The control interface waits on its input: a stop signal must still save and end it.
TEST(SavingRun, AStopSignalEndsTheControlInterfaceWhileItWaitsForInputAndSaves) {
    TempDirectory data;
    WritePlayedRecord(data);
    GameProcessOptions options;
    options.inputPipe = true;
    GameProcess game({"--headless", "--control", "--data-dir", data.path.string()}, options);
    ASSERT_TRUE(game.Input("{\"cmd\":\"step\",\"frames\":3}\n"));
    // The reply shows that the step was carried out before the signal is sent. The closing quote
    // matters: the command's own "frames" would not match.
    ASSERT_TRUE(game.WaitForOutput("\"frame\"")) << game.Err();
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(), 0) << game.Err();
    // Exact here, unlike the headless runs: only three frames were asked for.
    EXPECT_EQ(StoredSave(data).at("money"), 777);
    EXPECT_TRUE(Contains(game.Err(), "stopped by SIGTERM")) << game.Err();
}

// A day-long step takes minutes of wall time: the signal is seen between its frames, the
// step's answer says how far it got, and the game saves and exits well before the day is
// through.
TEST(SavingRun, AStopSignalCutsALongStepShortAndSaves) {
    TempDirectory data;
    WritePlayedRecord(data);
    const std::string before = data.Read("prefs.json");
    GameProcessOptions options;
    options.inputPipe = true;
    GameProcess game({"--headless", "--control", "--data-dir", data.path.string()}, options);
    ASSERT_TRUE(
        game.Input("{\"cmd\":\"step\",\"frames\":1}\n"
                   "{\"cmd\":\"step\",\"seconds\":86400}\n"));
    ASSERT_TRUE(game.WaitForOutput("\"frame\":1,")) << game.Err();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // into the long step
    game.Signal(SIGTERM);
    ASSERT_TRUE(game.EndsWithin(30)) << "the stop waited for the step to finish";
    EXPECT_EQ(game.Wait(), 0) << game.Err();
    const std::string last = game.Out().substr(game.Out().rfind('{'));
    const json answer = json::parse(last);
    EXPECT_EQ(answer.at("stopped"), true) << last;
    EXPECT_LT(answer.at("frame").get<long>(), 1 + 86400 * 60) << last;
    EXPECT_TRUE(Contains(game.Err(), "stopped by SIGTERM")) << game.Err();
    // Written at the stop: the whole record, where the folder held two fields of it.
    EXPECT_NE(data.Read("prefs.json"), before);
    const json save = StoredSave(data);
    EXPECT_GE(save.at("money").get<int>(), 777);
    EXPECT_TRUE(save.contains("existCharacterInfos")) << save.dump();
}

// Nobody reads the answers: the write fails (instead of SIGPIPE ending the game unsaved),
// the game says so, saves and exits 1.
TEST(SavingRun, AClosedOutputIsSaidSavedAndFails) {
    TempDirectory data;
    WritePlayedRecord(data);
    const std::string before = data.Read("prefs.json");
    GameProcessOptions options;
    options.inputPipe = true;
    options.outputClosed = true;
    GameProcess game({"--headless", "--control", "--data-dir", data.path.string()}, options);
    ASSERT_TRUE(game.Input("{\"cmd\":\"step\",\"frames\":30}\n"));
    ASSERT_TRUE(game.EndsWithin(60)) << game.Err();
    EXPECT_EQ(game.Wait(), 1) << game.Err();
    EXPECT_TRUE(Contains(game.Err(), "standard output is closed")) << game.Err();
    EXPECT_NE(data.Read("prefs.json"), before);
    const json save = StoredSave(data);
    EXPECT_GE(save.at("money").get<int>(), 777);
    EXPECT_TRUE(save.contains("existCharacterInfos")) << save.dump();
    EXPECT_EQ(data.FilesStartingWith("prefs.json.tmp"), std::vector<std::string>{});
}

TEST(SavingRun, ASignalDuringStartUpSavesOrLeavesTheRecordAsItWas) {
    // The fixed seed repeats the same delays on every run with the same standard library, so a
    // failing delay can be tried again.
    std::mt19937 rng(7);
    for (int attempt = 0; attempt < 12; ++attempt) {
        // The first attempt signals at once, to catch the earliest moment; the other eleven fall
        // between 1 and 120 ms.
        const int delayMs = attempt == 0 ? 0 : std::uniform_int_distribution<int>(1, 120)(rng);
        SCOPED_TRACE("SIGTERM after " + std::to_string(delayMs) + " ms");
        TempDirectory data;
        WritePlayedRecord(data);
        const std::string before = data.Read("prefs.json");
        GameProcess game(Headless(data));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        game.Signal(SIGTERM);
        // A process ended by the signal itself is reported as 128 plus its number, so 143 for
        // SIGTERM; 0 means the game handled it.
        const int status = game.Wait();
        // Before main the default action ends the process, which touches nothing either.
        EXPECT_TRUE(status == 0 || status == 128 + SIGTERM) << status << game.Err();
        // Two outcomes pass: the file is the same byte for byte, or it is a complete save that
        // still carries the played progress.
        if (data.Read("prefs.json") != before) {
            const json save = StoredSave(data);
            EXPECT_EQ(save.at("isInitial"), false);
            EXPECT_GE(save.at("money").get<int>(), 777) << "the record was written over";
        }
        EXPECT_EQ(data.FilesStartingWith("prefs.json.tmp"), std::vector<std::string>{});
        EXPECT_EQ(data.FilesStartingWith("GameSave"), std::vector<std::string>{});
    }
}

TEST(SavingRun, ASecondGameOnTheSameFolderSaysWhoRunsAndTouchesNothing) {
    TempDirectory data;
    WritePlayedRecord(data);
    GameProcess first(Headless(data));
    ASSERT_TRUE(first.WaitForOutput(kRunning)) << first.Err();
    // Planted once the first game is running. A second game that cleared leftover temporary files
    // before finding the folder in use would delete it.
    data.Write("prefs.json.tmp-zzzzzz", "as if the first game were writing");

    std::string err;
    // The one-second limit ends the second game even if it wrongly starts to play, so the test
    // can't hang on it.
    EXPECT_EQ(GameProcess::Run(Headless(data, "1"), err), 1);
    EXPECT_TRUE(Contains(err, "process " + std::to_string(first.Pid()))) << err;
    EXPECT_TRUE(Contains(err, data.path.string())) << err;
    EXPECT_EQ(data.Read("prefs.json.tmp-zzzzzz"), "as if the first game were writing");

    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0) << first.Err();
    EXPECT_GE(StoredSave(data).at("money").get<int>(), 777);
}

TEST(SavingRun, ARecordThatIsNotARegularFileIsRefusedQuicklyAndNeverReplaced) {
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
        fs::file_type type;
    };
    // Each kind harms a careless reader or writer differently: opening a FIFO to read blocks until
    // a writer comes, /dev/zero never ends, and a directory can't be read as a file.
    const Case cases[] = {
        {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, fs::file_type::fifo},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); },
         fs::file_type::directory},
        {"/dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         fs::file_type::symlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory data;
        c.make(data.path / "prefs.json");
        std::string err;
        // Going without a save is no error here: the game plays its second and exits with 0.
        EXPECT_EQ(GameProcess::Run(Headless(data, "1"), err), 0) << err;
        EXPECT_TRUE(Contains(err, "not a regular file")) << err;
        EXPECT_TRUE(Contains(err, "progress not saved")) << err;
        // symlink_status looks at the link itself; status would follow it and report the device. A
        // save renamed over the path would show as a regular file.
        EXPECT_EQ(fs::symlink_status(data.path / "prefs.json").type(), c.type);
        EXPECT_EQ(data.FilesStartingWith("prefs.json.tmp"), std::vector<std::string>{});
    }
}

TEST(SavingRun, ARecordAboveTheSizeLimitIsKeptAsideAndTheGameStartsFresh) {
    TempDirectory data;
    WritePlayedRecord(data);
    // Growing the file pads it with zero bytes to 16777217, one byte past the limit of 16777216,
    // so the smallest size that must be refused is tested.
    fs::resize_file(data.path / "prefs.json", (std::uintmax_t{16} << 20) + 1);
    std::string err;
    EXPECT_EQ(GameProcess::Run(Headless(data, "1"), err), 0) << err;
    EXPECT_TRUE(Contains(err, "larger than 16 MiB")) << err;
    auto kept = data.FilesStartingWith("prefs.corrupt-");
    // Must stop the test on failure, since kept[0] is read next.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(fs::file_size(data.path / kept[0]), (std::uintmax_t{16} << 20) + 1);
    EXPECT_EQ(StoredSave(data).at("money"), 250);
}

// Folders and records the game cannot write or read: with the tests as root the game
// runs as "nobody" over root's files (a copy of it where the checkout is closed to nobody);
// otherwise the modes alone say it.
TEST(SavingRun, AFolderOrRecordItMustNotWriteOverIsLeftWholeAndSaidAtStart) {
    if (const std::string why = GameProcess::OtherUserProblem(); !why.empty()) GTEST_SKIP() << why;
    struct Case {
        const char* what;
        fs::perms folder;
        fs::perms record;
        const char* said;
        bool restores;  // the played record is read and used
    };
    const Case cases[] = {
        {"a read-only folder", fs::perms(0555), fs::perms(0644), "is read-only", true},
        {"an unreadable record in a read-only folder", fs::perms(0555), fs::perms(0000),
         "cannot be moved aside", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory data;
        WritePlayedRecord(data);
        const std::string before = data.Read("prefs.json");
        fs::permissions(data.path / "prefs.json", c.record);
        fs::permissions(data.path, c.folder);
        GameProcess game(Headless(data, "2"), {.asOtherUser = true});
        const int status = game.Wait();
        fs::permissions(data.path, fs::perms(0700));
        fs::permissions(data.path / "prefs.json", fs::perms(0600));
        const std::string err = game.Err();
        EXPECT_EQ(status, 0) << err;
        // Said before play: the first words on stderr, and again in the last line.
        EXPECT_TRUE(Contains(err.substr(0, err.find('\n')), c.said)) << err;
        EXPECT_TRUE(Contains(game.LastErrLine(), "progress not saved")) << err;
        EXPECT_EQ(Contains(game.LastErrLine(), "money 777"), c.restores) << err;
        EXPECT_EQ(data.Read("prefs.json"), before);
        EXPECT_EQ(data.FilesStartingWith("prefs.corrupt"), std::vector<std::string>{});
    }
}

TEST(SavingRun, AnUnreadableRecordInAWritableFolderIsMovedAsideWhole) {
    if (const std::string why = GameProcess::OtherUserProblem(); !why.empty()) GTEST_SKIP() << why;
    TempDirectory data;
    WritePlayedRecord(data);
    const std::string before = data.Read("prefs.json");
    fs::permissions(data.path / "prefs.json", fs::perms(0000));
    fs::permissions(data.path, fs::perms(0777));
    std::string err;
    EXPECT_EQ(GameProcess::Run(Headless(data, "1"), err, {.asOtherUser = true}), 0) << err;
    fs::permissions(data.path, fs::perms(0700));
    auto kept = data.FilesStartingWith("prefs.corrupt-");
    ASSERT_EQ(kept.size(), 1u) << err;
    fs::permissions(data.path / kept[0], fs::perms(0600));
    EXPECT_EQ(data.Read(kept[0]), before);
}

// A full disk: writes past a few bytes fail. The damaged record's side file is whole or
// absent, the failure is said once, and the previous prefs.json stays as it was.
TEST(SavingRun, OnAFullDiskNothingHalfWrittenIsLeftAndTheOldFileStays) {
    TempDirectory data;
    // Sound JSON with text where the money should be a number: the file parses, but the record in
    // it is damaged.
    const std::string damaged = json{{"GameSave", R"({"isInitial":false,"money":"lots"})"}}.dump();
    data.Write("prefs.json", damaged);
    GameProcess game(Headless(data, "2"), {.maxFileBytes = 16});
    // A save that was tried and failed ends with 1, unlike the refused records above, which end
    // with 0.
    EXPECT_EQ(game.Wait(), 1) << game.Err();
    const std::string err = game.Err();
    EXPECT_EQ(data.Read("prefs.json"), damaged);
    for (const auto& name : data.FilesStartingWith("GameSave.corrupt"))
        ADD_FAILURE() << "a side file on a full disk: " << name;
    EXPECT_EQ(data.FilesStartingWith("prefs.json.tmp"), std::vector<std::string>{});
    // The first and last positions agree when the phrase occurs no more than once.
    EXPECT_EQ(err.find("cannot save"), err.rfind("cannot save")) << "said once\n" << err;
    EXPECT_TRUE(Contains(game.LastErrLine(), "progress could not be saved")) << err;
}

TEST(SavingRun, ATimedRunEndsWithOneLineOfWhatItRanAndWhereItSaved) {
    TempDirectory data;
    GameProcess game(Headless(data, "2"));
    ASSERT_EQ(game.Wait(), 0) << game.Err();
    const json save = StoredSave(data);
    // Built from the file on disk, so the summary must agree with what was really saved. The 2.00
    // comes from the two seconds asked for.
    const std::string expected = "anglers: ran 2.00 s of game time; money " +
                                 std::to_string(save.at("money").get<int>()) + ", fishermen " +
                                 std::to_string(save.at("existCharacterInfos").size()) +
                                 "; progress saved in " + (data.path / "prefs.json").string();
    // Compares the whole of stderr, so one extra warning on a normal run fails the test.
    EXPECT_EQ(game.Err(), expected + "\n");
}

// A lock file the game cannot lock keeps nobody out, so it must not save either: it says
// why, plays on, and leaves the record as it was; its state answer says it does not save.
TEST(SavingRun, ALockFileThatCannotBeLockedMeansRunningWithoutSaving) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& lock, const fs::path& folder);
    };
    const Case cases[] = {
        {"a directory", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }},
        {"a symlink",
         [](const fs::path& lock, const fs::path& folder) {
             std::ofstream(folder / "elsewhere") << "\n";
             fs::create_symlink(folder / "elsewhere", lock);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory data;
        WritePlayedRecord(data);
        const std::string before = data.Read("prefs.json");
        c.make(data.path / "anglers.lock", data.path);
        std::string err;
        EXPECT_EQ(GameProcess::Run(Headless(data, "1"), err), 0) << err;
        EXPECT_TRUE(Contains(err.substr(0, err.find('\n')), "anglers.lock")) << err;
        EXPECT_TRUE(Contains(err, "progress not saved")) << err;
        EXPECT_EQ(data.Read("prefs.json"), before);
        EXPECT_FALSE(fs::exists(data.path / "prefs.previous.json"));

        GameProcessOptions options;
        options.inputPipe = true;
        GameProcess control({"--headless", "--control", "--data-dir", data.path.string()}, options);
        ASSERT_TRUE(control.Input("{\"cmd\":\"state\"}\n{\"cmd\":\"quit\"}\n"));
        control.Wait();
        const std::string out = control.Out();
        const json state = json::parse(out.substr(0, out.find('\n')), nullptr, false);
        ASSERT_TRUE(state.is_object()) << out << control.Err();
        EXPECT_EQ(state.value("saving", true), false) << out;
        EXPECT_EQ(state.at("money"), 777);
        EXPECT_EQ(data.Read("prefs.json"), before);
    }
}

// Game A's lock is removed while it plays; game B then takes a lock of its own and plays.
// A must not write again (B's record would go back to A's older one): it stops saving at
// its next save, says so and ends with status 1, and the record is B's.
TEST(SavingRun, AGameWhoseLockIsRemovedStopsSavingAndNeverWritesOverTheNextGame) {
    TempDirectory data;
    WritePlayedRecord(data);
    GameProcess first(Headless(data));
    ASSERT_TRUE(first.WaitForOutput(kRunning)) << first.Err();
    fs::remove(data.path / "anglers.lock");
    GameProcess second(Headless(data));
    ASSERT_TRUE(second.WaitForOutput(kRunning)) << second.Err();

    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 1) << first.Err();
    // Removed, and by now the second game's own lock file stands in its place.
    EXPECT_TRUE(Contains(first.Err(), "anglers.lock was replaced")) << first.Err();
    EXPECT_TRUE(Contains(first.LastErrLine(), "progress not saved")) << first.Err();
    const std::string afterFirst = data.Read("prefs.json");

    second.Signal(SIGTERM);
    EXPECT_EQ(second.Wait(), 0) << second.Err();
    EXPECT_TRUE(Contains(second.LastErrLine(), "progress saved in")) << second.Err();
    const std::string money = "money " + std::to_string(StoredSave(data).at("money").get<int>());
    EXPECT_TRUE(Contains(second.LastErrLine(), money)) << second.Err();
    EXPECT_NE(data.Read("prefs.json"), afterFirst) << "the second game's quit was not saved";
}

// Each save keeps the one before as prefs.previous.json. One damaged byte, a member given
// twice, or a stop between a save's two renames costs one save, not the game.
TEST(SavingRun, ADamagedOrMissingRecordGivesWayToTheSaveBeforeIt) {
    const std::string prefs = json{{"GameSave", kPlayed}}.dump();
    auto flipped = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    struct Case {
        const char* what;
        std::string current;  // prefs.json; empty: missing
        const char* keptAs;   // the side file of the damaged text; null: none
    };
    const Case cases[] = {
        {"a flipped byte in prefs.json", flipped(prefs, "\":", "\"."), "prefs.corrupt-"},
        {"a flipped byte in the record", flipped(prefs, ",", "."), "GameSave.corrupt-"},
        {"prefs.json missing", "", nullptr},
        {"GameSave given twice, a fresh one last",
         R"({"GameSave":"{\"isInitial\":false,\"money\":900}","GameSave":"{\"isInitial\":true}"})",
         "prefs.corrupt-"},
        {"money given twice in the record",
         json{{"GameSave", R"({"isInitial":false,"money":900,"money":5})"}}.dump(),
         "GameSave.corrupt-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory data;
        data.Write("prefs.previous.json", prefs);
        if (!c.current.empty()) data.Write("prefs.json", c.current);
        GameProcess game(Headless(data, "1"));
        EXPECT_EQ(game.Wait(), 0) << game.Err();
        const std::string err = game.Err();
        EXPECT_TRUE(Contains(err, "previous") || Contains(err, "the save before it")) << err;
        EXPECT_TRUE(Contains(game.LastErrLine(), "money 777")) << err;
        EXPECT_EQ(StoredSave(data).at("money"), 777);
        if (c.keptAs) {
            const auto kept = data.FilesStartingWith(c.keptAs);
            ASSERT_EQ(kept.size(), 1u) << err;
            const bool record = std::string(c.keptAs) == "GameSave.corrupt-";
            EXPECT_EQ(
                data.Read(kept[0]),
                record ? json::parse(c.current).at("GameSave").get<std::string>() : c.current);
        }
    }
}
