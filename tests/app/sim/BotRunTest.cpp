// The bot plays the shipped game headless, in this process, on a memory store: the same
// seed plays the same game, the tutorial is done in the time the content promises, a
// game broken on purpose stops the run at the broken rule, and wrong options are refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/RunRecord.h"
#include "app/sim/RunRecordFiles.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimProgram.h"
#include "app/sim/SimRun.h"
#include "game/model/CharacterComponent.h"
#include "shell/GameMain.h"
#include "shell/Singleton.h"
#include "tests/app/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using sim::RunOutcome;
using sim::SimOptions;
using sim::SimRun;

SimOptions Options(unsigned seed, double minutes) {
    SimOptions options;
    options.seed = seed;
    options.minutes = minutes;
    options.memoryStore = true;
    options.checkInvariants = true;
    options.contentDir = ANGLERS_CONTENT_DIR;
    return options;
}

std::string Dump(const sim::RunRecord& record) {
    return nlohmann::json(record).dump();
}

fs::path FreshFolder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("anglers-sim-test-" + name);
    fs::remove_all(folder);
    return folder;
}

TEST(BotRun, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
    const RunOutcome first = SimRun::Play(Options(7, 1));
    const RunOutcome again = SimRun::Play(Options(7, 1));
    const RunOutcome other = SimRun::Play(Options(8, 1));
    ASSERT_EQ(first.status, 0) << first.message;
    EXPECT_EQ(first.record.stopReason, "minutes");
    EXPECT_FALSE(first.record.purchases.empty());
    EXPECT_GT(first.record.samples.size(), 5u);
    EXPECT_EQ(Dump(first.record), Dump(again.record));
    // The draw of the fish follows the seed, so the money does too.
    EXPECT_NE(Dump(first.record), Dump(other.record));
}

TEST(BotRun, AFreshGameFinishesTheTutorialInTheTimeTheContentStatesThenTheFirstStage) {
    const RunOutcome run = SimRun::Play(Options(1, 7));
    ASSERT_EQ(run.status, 0) << run.message;
    EXPECT_TRUE(run.record.brokenInvariants.empty())
        << run.record.brokenInvariants[0].invariant << ": "
        << run.record.brokenInvariants[0].detail;
    std::vector<std::string> steps;
    double finished = -1;
    for (const sim::TutorialStepTime& step : run.record.tutorialSteps) {
        steps.push_back(step.step);
        if (step.step == "Finish") finished = step.seconds;
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"AddHuman", "PutHuman", "TwoAddHuman", "Merge",
                                               "Unlock", "Finish"}));
    ASSERT_GT(finished, 0) << "the tutorial was not finished";
    EXPECT_LE(finished, 5 * 60.0);
    // The tutorial's purchases at their stated prices: three fishermen and its lock.
    ASSERT_GE(run.record.purchases.size(), 4u);
    const std::vector<std::pair<std::string, long long>> expected{
        {"fisherman", 80}, {"fisherman", 110}, {"fisherman", 140}, {"lock", 180}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(run.record.purchases[i].kind, expected[i].first) << i;
        EXPECT_EQ(run.record.purchases[i].price, expected[i].second) << i;
    }
    // Past the tutorial the bot merges onto working fishermen and clears the Harbour.
    ASSERT_FALSE(run.record.stages.empty()) << "the Harbour was not cleared in seven minutes";
    EXPECT_EQ(run.record.stages[0].stageId, 1);
    EXPECT_GT(run.record.stages[0].seconds, finished);
}

// Each way of breaking the game is found at the next frame's check and stops the run.
TEST(BotRun, ABrokenInvariantStopsTheRunAndSaysWhatBroke) {
    struct Case {
        const char* invariant;
        std::function<void(GameMain&)> breakIt;
    };
    const std::vector<Case> cases{
        {"one fisherman per place",
         [](GameMain& main) {
             // The idle fisherman is put on the working one's place.
             CharacterComponent* working = nullptr;
             CharacterComponent* idle = nullptr;
             for (CharacterComponent* c : main.gameStat.characterComponents)
                 (c->currentFishingSpot ? working : idle) = c;
             ASSERT_TRUE(working && idle);
             idle->currentFishingSpot = working->currentFishingSpot;
             idle->currentState = CharacterState::Work;
         }},
        {"registry",
         [](GameMain& main) {
             // One on the island, so that no place is involved.
             auto& registry = main.gameStat.characterComponents;
             for (CharacterComponent* c : registry)
                 if (!c->currentFishingSpot) return registry.push_back(c);
             FAIL() << "no fisherman on the island";
         }},
        {"money", [](GameMain& main) { main.gameStat.currentMoney = -5; }},
        {"saved record",
         [](GameMain&) {
             // The record keeps a fisherman the game does not have.
             Singleton::instance->saveData.existCharacterInfos.emplace_back(3, -1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.invariant);
        const RunOutcome run = SimRun::Play(Options(1, 1), {8.0, c.breakIt});
        EXPECT_EQ(run.status, SimRun::InvariantBroken);
        EXPECT_EQ(run.record.stopReason, "invariant");
        ASSERT_EQ(run.record.brokenInvariants.size(), 1u);
        const sim::BrokenInvariant& broken = run.record.brokenInvariants[0];
        EXPECT_EQ(broken.invariant, c.invariant) << broken.detail;
        EXPECT_GE(broken.frame, 8 * 60);
        EXPECT_LT(run.record.gameSeconds, 20.0) << "the run went on after the break";
        EXPECT_NE(broken.detail.find("Last events: "), std::string::npos) << broken.detail;
        EXPECT_NE(broken.detail.find("fisherman bought"), std::string::npos) << broken.detail;
    }
}

struct BadOptions {
    std::vector<std::string> args;
    int status;
    const char* says;
};

TEST(SimProgram, WrongOptionsGetAMessageAndAFailingStatus) {
    const fs::path folder = FreshFolder("bad-options");
    fs::create_directories(folder);
    std::ofstream(folder / "a-file") << "in the way\n";
    const std::string underAFile = (folder / "a-file" / "report").string();
    const std::vector<BadOptions> cases{
        {{"--speed", "2"}, SimOptions::UsageError, "unknown option \"--speed\""},
        {{"--seeds", "5..3"}, SimOptions::UsageError, "reversed"},
        {{"--seeds", ""}, SimOptions::UsageError, "range A..B"},
        {{"--seeds", "4"}, SimOptions::UsageError, "range A..B"},
        {{"--seeds", "1..x"}, SimOptions::UsageError, "range A..B"},
        {{"--seed"}, SimOptions::UsageError, "--seed needs a value"},
        {{"--minutes", "-1"}, SimOptions::UsageError, "positive number"},
        {{"--soak", "0"}, SimOptions::UsageError, "positive number of catches"},
        {{"--seeds", "1..2", "--soak", "10"}, SimOptions::UsageError, "one seed"},
        {{"--report-from", "r", "--seeds", "1..2"}, SimOptions::UsageError, "plays nothing"},
        {{"--seed", "1", "--minutes", "1", "--report", underAFile},
         sim::SimProgram::RunError,
         "cannot be made"},
    };
    for (const BadOptions& c : cases) {
        std::ostringstream out, err;
        const int status = sim::SimProgram::Main(c.args, out, err);
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        EXPECT_EQ(status, c.status);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        EXPECT_TRUE(out.str().empty()) << out.str();
    }
    // Nothing was played, so nothing was written.
    EXPECT_FALSE(fs::exists(underAFile));
    fs::remove_all(folder);
}

// The real executable, one process per seed, each leaving its run file.
TEST(SimProgram, ASeedRangeWritesARunFilePerSeed) {
    const fs::path folder = FreshFolder("seeds");
    const std::string command = std::string(ANGLERS_SIM_BINARY) +
                                " --seeds 3..4 --minutes 0.5 --memory-store --check-invariants "
                                "--quiet --jobs 2 --content " +
                                ANGLERS_CONTENT_DIR + " --report " + folder.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> texts;
    for (unsigned seed : {3u, 4u}) {
        std::ifstream in(folder / sim::SimProgram::RunFileName(seed));
        ASSERT_TRUE(in) << seed;
        const nlohmann::json json = nlohmann::json::parse(in);
        const auto record = json.get<sim::RunRecord>();
        EXPECT_EQ(record.seed, seed);
        EXPECT_EQ(record.stopReason, "minutes");
        EXPECT_NEAR(record.gameSeconds, 30.0, 0.5);
        texts.push_back(json.dump());
    }
    EXPECT_NE(texts[0], texts[1]);
    fs::remove_all(folder);
}

// Ctrl-C or SIGTERM mid-game: the bot stops at its next look (the step it is in stops at
// the next frame), writes its run file as stopped, and exits 130.
TEST(SimProgram, AStopSignalEndsTheRunWithItsRecord) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        TempDirectory report;
        const fs::path folder = report.path / "report";
        GameProcessOptions options;
        options.binary = ANGLERS_SIM_BINARY;
        GameProcess bot({"--seed", "2", "--memory-store", "--content", ANGLERS_CONTENT_DIR,
                         "--report", folder.string()},
                        options);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        bot.Signal(signal);
        ASSERT_TRUE(bot.EndsWithin(30)) << "a whole game is played in minutes, not seconds";
        EXPECT_EQ(bot.Wait(), SimRun::Stopped) << bot.Err();
        std::ifstream in(folder / sim::SimProgram::RunFileName(2));
        ASSERT_TRUE(in);
        const auto record = nlohmann::json::parse(in).get<sim::RunRecord>();
        EXPECT_EQ(record.stopReason, "stopped");
        EXPECT_NE(bot.Err().find("stopped"), std::string::npos) << bot.Err();
    }
}

// A SIGTERM to the farm alone (not its process group, as Ctrl-C is): it starts no more
// seeds, hands the signal to the running ones, and ends with 130 and no report.
TEST(SimProgram, AStopSignalToASeedRangeEndsItsRunsAndStartsNoMore) {
    TempDirectory report;
    const fs::path folder = report.path / "report";
    GameProcessOptions options;
    options.binary = ANGLERS_SIM_BINARY;
    GameProcess farm({"--seeds", "1..6", "--jobs", "2", "--memory-store", "--content",
                      ANGLERS_CONTENT_DIR, "--report", folder.string()},
                     options);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    farm.Signal(SIGTERM);
    ASSERT_TRUE(farm.EndsWithin(30)) << "six whole games take minutes";
    EXPECT_EQ(farm.Wait(), SimRun::Stopped) << farm.Err();
    EXPECT_NE(farm.Err().find("stopped by SIGTERM"), std::string::npos) << farm.Err();
    EXPECT_EQ(farm.Err().find("failed"), std::string::npos) << farm.Err();
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::ifstream in(folder / sim::SimProgram::RunFileName(seed));
        if (seed > 2) {
            EXPECT_FALSE(in) << "seed " << seed << " was started after the stop";
            continue;
        }
        ASSERT_TRUE(in) << seed;
        EXPECT_EQ(nlohmann::json::parse(in).get<sim::RunRecord>().stopReason, "stopped");
    }
    EXPECT_FALSE(fs::exists(folder / "index.html"));
}

// The report of run files written earlier, without playing (as the README shows it).
TEST(SimProgram, ReportFromAFolderMakesTheReportOfTheRunFilesThere) {
    TempDirectory folder;
    const RunOutcome run = SimRun::Play(Options(5, 0.5));
    ASSERT_EQ(run.status, 0) << run.message;
    std::string message;
    ASSERT_EQ(sim::WriteRunRecord(run.record, folder.path.string(), message), 0) << message;
    std::ostringstream out, err;
    const int status = sim::SimProgram::Main({"--report-from", folder.path.string()}, out, err);
    // Without gnuplot the tables are written and the page is not, which fails the run.
    EXPECT_TRUE(status == 0 || err.str().find("gnuplot") != std::string::npos) << err.str();
    EXPECT_TRUE(fs::exists(folder.path / "report.json"));
    if (status == 0) {
        EXPECT_NE(out.str().find("balance report of 1 run"), std::string::npos) << out.str();
    }
}

}  // namespace
