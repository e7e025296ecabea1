// The balance report: percentiles over seeds, milestones counted over the runs that reached
// them, series over the runs still playing, the files it writes and what it says when it
// cannot finish them, and reading run files back.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/BalanceReport.h"
#include "app/sim/BalanceTables.h"
#include "app/sim/ReportTable.h"
#include "app/sim/RunRecordFiles.h"
#include "app/sim/SeedSpread.h"
#include "tests/platform/TempDirectory.h"

namespace fs = std::filesystem;
using sim::BalanceReport;
using sim::BalanceTables;
using sim::RunRecord;
using sim::SeedSpread;

namespace {

// Three runs written by hand. Seed 3 never reaches Merge, stage 2 or the level's end.
std::vector<RunRecord> ThreeRuns() {
    // The fields run in a fixed order: a sample is seconds, money, income and fishermen per level;
    // a stage is level, stage id and seconds; a purchase is seconds, kind and price. The figures
    // expected by the tests below are worked by hand from these numbers, so changing one here
    // moves their medians.
    RunRecord a;
    a.seed = 1;
    a.gameSeconds = 300;
    a.finished = true;
    a.stopReason = "finished";
    a.waitingForMoneySeconds = 30;
    a.tutorialSteps = {{"Buy", 5}, {"Merge", 20}};
    a.stages = {{0, 1, 60}, {0, 2, 300}};
    a.levels = {{0, 300}};
    a.samples = {{0, 10, 1, {1}}, {10, 20, 2, {2}}, {20, 30, 3, {0, 1}}};
    a.purchases = {{5, "fisherman", 10}, {15, "fisherman", 12}, {25, "income", 50}};

    // Clears stage 2 at 200 s against seed 1's 300 s, so that milestone has two times and a median
    // of 250.
    RunRecord b;
    b.seed = 2;
    b.gameSeconds = 200;
    b.finished = true;
    b.stopReason = "finished";
    b.waitingForMoneySeconds = 50;
    b.tutorialSteps = {{"Buy", 9}, {"Merge", 30}};
    b.stages = {{0, 1, 120}, {0, 2, 200}};
    b.levels = {{0, 200}};
    b.samples = {{0, 0, 0, {3}}, {10, 40, 4, {1}}};
    b.purchases = {{8, "fisherman", 10}};

    // Finished is left at its default, and the report is expected to count two finished runs of
    // three. The only sample is at 0 s although the run lasts 100 s, which shows how a last sample
    // is carried forward.
    RunRecord c;
    c.seed = 3;
    c.gameSeconds = 100;
    c.stopReason = "minutes";
    c.waitingForMoneySeconds = 10;
    c.tutorialSteps = {{"Buy", 7}};
    c.stages = {{0, 1, 90}};
    c.samples = {{0, 5, 0, {1}}};
    return {a, b, c};
}

// One line of a table, looked up by column name. A column that is not there makes at() throw, so a
// renamed column fails the test instead of reading as empty.
struct Row {
    std::map<std::string, std::string> cells;
    const std::string& operator[](const std::string& column) const { return cells.at(column); }
};

// A report table: '#' lines, the column names, then rows of as many fields (quotes allowed).
std::vector<Row> ReadCsv(const fs::path& file) {
    // A helper that returns a value cannot use ASSERT, so an unreadable file is only noted here.
    // The loop then reads nothing, and the checks at the end fail as well.
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    auto split = [](const std::string& line) {
        // Starts with one empty field, so back() is valid from the first character and an empty
        // line still gives one field.
        std::vector<std::string> fields(1);
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            // Inside quotes a doubled quote stands for one, and the extra step skips its twin.
            // This test must come before the toggle below, or the pair would close and reopen the
            // quotes and the character would be lost. For example, "Buy, then ""Merge""" reads as
            // Buy, then "Merge", with its comma kept.
            if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                fields.emplace_back();
            } else {
                fields.back() += c;
            }
        }
        return fields;
    };
    std::vector<std::string> names;
    std::vector<Row> rows;
    bool documented = false;
    for (std::string line; std::getline(in, line);) {
        // rfind from position 0 matches only at the start of the line, so a "# " further in is
        // data. Notes are accepted only before the column names.
        if (line.rfind("# ", 0) == 0) {
            EXPECT_TRUE(names.empty()) << file << ": a note after the column names";
            documented = true;
            continue;
        }
        const std::vector<std::string> fields = split(line);
        // The first line that is not a note gives the column names; each later one is a row.
        if (names.empty()) {
            names = fields;
            continue;
        }
        // A wrong number of fields is reported but does not stop the reading, so the loop below is
        // bounded by both sizes.
        EXPECT_EQ(fields.size(), names.size()) << file << ": " << line;
        Row row;
        for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i)
            row.cells[names[i]] = fields[i];
        rows.push_back(row);
    }
    EXPECT_TRUE(documented) << file << " has no notes saying what its columns are";
    EXPECT_FALSE(names.empty()) << file << " has no column names";
    return rows;
}

// Throws, and so fails the test, when the cell does not start with a number.
double Num(const std::string& text) {
    return std::stod(text);
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);  // throws, failing the test, when it does not parse
}

// PATH set for one scope, as a shell would for one command.
class PathFor {
public:
    // The old value is copied before setenv, which may invalidate the pointer getenv returned. The
    // environment belongs to the whole process, so programs started while this object lives see
    // the new PATH.
    explicit PathFor(const std::string& path) {
        if (const char* old = getenv("PATH")) saved = old;
        setenv("PATH", path.c_str(), 1);
    }
    // A PATH that was not set is removed again, not set to empty; the optional keeps the two cases
    // apart.
    ~PathFor() {
        if (saved)
            setenv("PATH", saved->c_str(), 1);
        else
            unsetenv("PATH");
    }

private:
    std::optional<std::string> saved;
};

// A PNG's width and height from its header; {0, 0} when the file is no PNG.
std::pair<unsigned, unsigned> PngSize(const std::string& png) {
    // Eight bytes. The hex escape ends at the P, which is no hex digit.
    const std::string signature = "\x89PNG\r\n\x1a\n";
    // The header is 8 bytes of signature, 4 of chunk length, 4 of chunk type, then width at 16 and
    // height at 20, so 24 bytes are needed. The size is tested first because the reads below do
    // not check it.
    if (png.size() < 24 || png.compare(0, 8, signature) != 0 || png.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // PNG numbers are big-endian. 960 is stored as 00 00 03 C0: 3 shifted by 8 is 768, and C0 adds
    // 192. Without the cast to unsigned char, C0 would be sign-extended where char is signed and
    // spoil the higher bytes.
    auto word = [&](std::size_t at) {
        unsigned value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value << 8 | static_cast<unsigned char>(png[i]);
        return value;
    };
    return {word(16), word(20)};
}

bool GnuplotInstalled() {
    // The shell looks along the PATH of the moment, so the answer changes inside a PathFor scope.
    return std::system("command -v gnuplot >/dev/null 2>&1") == 0;
}

// Points into the tables' own list, so the result must not outlive them. Null when no milestone
// has that level and stage.
const BalanceTables::Milestone* FindStage(const BalanceTables& t, int level, int stageId) {
    for (const auto& m : t.stages)
        if (m.level == level && m.stageId == stageId) return &m;
    return nullptr;
}

}  // namespace

// ---- Percentiles over seeds ----

TEST(SeedSpreadTest, PercentilesInterpolateBetweenTheNearestRanks) {
    // The place of a percentile in the sorted values is p times (n - 1), with a straight line
    // between neighbours. For 1, 2, 3, 4 the p10 lies at 0.3, giving 1.3, and the p90 at 2.7,
    // giving 3.7. For 5, 5, 5, 100 the p90 is 5 + 0.7 * 95 = 71.5.
    struct Case {
        std::vector<double> values;
        double p10, median, p90;
    };
    const std::vector<Case> cases = {
        {{7}, 7, 7, 7},                                    // one run is its own spread
        {{3, 1, 2}, 1.2, 2, 2.8},                          // odd: the middle value
        {{4, 1, 3, 2}, 1.3, 2.5, 3.7},                     // even: between the middle two
        {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 1.9, 5.5, 9.1},  // order given does not matter
        {{5, 5, 5, 100}, 5, 5, 71.5},
    };
    for (const Case& c : cases) {
        const SeedSpread s = SeedSpread::Of(c.values);
        EXPECT_EQ(s.runs, static_cast<int>(c.values.size()));
        EXPECT_NEAR(s.p10, c.p10, 1e-9) << c.values.size() << " values";
        EXPECT_NEAR(s.median, c.median, 1e-9) << c.values.size() << " values";
        EXPECT_NEAR(s.p90, c.p90, 1e-9) << c.values.size() << " values";
    }
    // With no values it is the run count of 0 that tells an empty spread from one whose figures
    // are really zero.
    EXPECT_EQ(SeedSpread::Of({}).runs, 0);
}

// ---- The figures ----

TEST(BalanceTablesTest, AMilestoneCountsOnlyTheRunsThatReachedItAndSaysHowMany) {
    const BalanceTables t(ThreeRuns());
    ASSERT_EQ(t.runCount, 3);

    const auto* first = FindStage(t, 0, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->seconds.runs, 3);
    EXPECT_DOUBLE_EQ(first->seconds.median, 90);  // 60, 90, 120
    // Place 0.2 between 60 and 90 gives 66, and place 1.8 between 90 and 120 gives 114.
    EXPECT_DOUBLE_EQ(first->seconds.p10, 66);
    EXPECT_DOUBLE_EQ(first->seconds.p90, 114);
    // A milestone every run reached has a bare label; the count is added only when some run missed
    // it, as for stage 2 below.
    EXPECT_EQ(first->label, "L0 S1");

    const auto* second = FindStage(t, 0, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->seconds.runs, 2);  // seed 3 never cleared it: not a zero, not counted
    EXPECT_DOUBLE_EQ(second->seconds.median, 250);
    EXPECT_EQ(second->label, "L0 S2 (2/3)");

    ASSERT_EQ(t.tutorialSteps.size(), 2u);
    EXPECT_EQ(t.tutorialSteps[0].step, "Buy");  // in the order a player meets them
    // From 5, 9 and 7; Merge below has only 20 and 30, since seed 3 stopped before it.
    EXPECT_DOUBLE_EQ(t.tutorialSteps[0].seconds.median, 7);
    EXPECT_EQ(t.tutorialSteps[1].step, "Merge");
    EXPECT_EQ(t.tutorialSteps[1].seconds.runs, 2);
    EXPECT_DOUBLE_EQ(t.tutorialSteps[1].seconds.median, 25);

    ASSERT_EQ(t.levels.size(), 1u);
    EXPECT_EQ(t.levels[0].seconds.runs, 2);
    EXPECT_EQ(t.levels[0].label, "Level 0 (2/3)");
}

TEST(BalanceTablesTest, AMilestoneReachedTwiceInOneRunCountsItsFirstTime) {
    // The repeats are added to seed 1 at 999 s. Counted as another run they would make four; taken
    // in place of the first time they would move the stage's p90 from 114 to 823.2 and the median
    // of Buy from 7 to 9.
    std::vector<RunRecord> runs = ThreeRuns();
    runs[0].stages.push_back({0, 1, 999});
    runs[0].tutorialSteps.push_back({"Buy", 999});
    const BalanceTables t(runs);
    EXPECT_EQ(FindStage(t, 0, 1)->seconds.runs, 3);
    EXPECT_DOUBLE_EQ(FindStage(t, 0, 1)->seconds.p90, 114);
    EXPECT_DOUBLE_EQ(t.tutorialSteps[0].seconds.median, 7);
}

TEST(BalanceTablesTest, SeriesCountTheRunsStillPlayingAndTakeASampleAFrameLate) {
    RunRecord longer;
    longer.seed = 1;
    longer.gameSeconds = 20;
    longer.samples = {{0, 10, 1, {1}}, {10, 20, 2, {2}}, {20, 30, 3, {0, 1}}};
    RunRecord shorter;
    shorter.seed = 2;
    // The run ends one frame past 10 s and its second sample falls on that same frame. Samples are
    // taken on frames, so one may come slightly after its step and must still count for 10 s.
    shorter.gameSeconds = 10 + 1.0 / 60;
    shorter.samples = {{0, 0, 5, {3}}, {10 + 1.0 / 60, 40, 7, {}}};  // the first frame after 10 s
    const BalanceTables t({longer, shorter});

    ASSERT_EQ(t.money.size(), 3u);
    EXPECT_DOUBLE_EQ(t.money[0].seconds, 0);
    EXPECT_EQ(t.money[0].value.runs, 2);
    // Halfway between 10 and 0.
    EXPECT_DOUBLE_EQ(t.money[0].value.median, 5);
    EXPECT_DOUBLE_EQ(t.money[1].value.median, 30);  // 20 and the late 40
    EXPECT_EQ(t.money[2].value.runs, 1);            // the shorter run has stopped
    // The longer run's 30 alone. Carrying the ended run's 40 forward would give 35.
    EXPECT_DOUBLE_EQ(t.money[2].value.median, 30);
    // Halfway between 2 and the late sample's 7.
    EXPECT_DOUBLE_EQ(t.income[1].value.median, 4.5);

    // Levels a sample leaves out hold no fishermen.
    ASSERT_EQ(t.fishermanLevels, 2);
    EXPECT_DOUBLE_EQ(t.fishermen[0].byLevel[0].median, 2);  // 1 and 3
    // Neither first sample lists a second level, so both count as 0 there. The number of levels
    // comes from the longest list, {0, 1}.
    EXPECT_DOUBLE_EQ(t.fishermen[0].byLevel[1].median, 0);
    EXPECT_DOUBLE_EQ(t.fishermen[1].byLevel[0].median, 1);  // 2 and none
    EXPECT_DOUBLE_EQ(t.fishermen[2].byLevel[1].median, 1);
}

TEST(BalanceTablesTest, PurchasesCountEveryRunAndPriceEveryPurchase) {
    const BalanceTables t(ThreeRuns());
    ASSERT_EQ(t.purchaseKinds.size(), 2u);
    const auto& fisherman = t.purchaseKinds[0];
    EXPECT_EQ(fisherman.kind, "fisherman");
    EXPECT_EQ(fisherman.bought, 3);
    EXPECT_DOUBLE_EQ(fisherman.countPerRun.median, 1);  // 2, 1 and seed 3's none
    EXPECT_EQ(fisherman.countPerRun.runs, 3);
    // The price spread takes the purchases of all runs together, while the count spread above has
    // one value per run.
    EXPECT_DOUBLE_EQ(fisherman.price.median, 10);  // 10, 12, 10
    const auto& income = t.purchaseKinds[1];
    EXPECT_EQ(income.kind, "income");
    // The counts per run are 1, 0 and 0, so the median is 0 although the kind was bought once and
    // has a price.
    EXPECT_DOUBLE_EQ(income.countPerRun.median, 0);
    EXPECT_DOUBLE_EQ(income.price.median, 50);

    // Over time: at 10 s seed 1 has one fisherman at 10, seed 2 one at 10, seed 3 none.
    ASSERT_GE(t.purchasesOverTime.size(), 3u);
    const auto& at10 = t.purchasesOverTime[1];
    EXPECT_DOUBLE_EQ(at10.seconds, 10);
    // All three runs are still playing at 10 s, so seed 3 adds a count of 0. It has paid nothing
    // yet and has no last price, which is why the price below stands on two runs.
    EXPECT_EQ(at10.runs, 3);
    EXPECT_DOUBLE_EQ(at10.countByKind[0].median, 1);
    EXPECT_EQ(at10.lastPriceByKind[0].runs, 2);
    EXPECT_DOUBLE_EQ(at10.lastPriceByKind[0].median, 10);
    const auto& at20 = t.purchasesOverTime[2];
    EXPECT_DOUBLE_EQ(at20.lastPriceByKind[0].median, 11);  // seed 1 paid 12, seed 2 10
}

TEST(BalanceTablesTest, RecordsTheReportCannotStandOnAreNamed) {
    struct Case {
        const char* what;
        std::vector<RunRecord> runs;
        const char* says;
    };
    // Each case breaks one thing in a copy of the good records, so the problem named can only come
    // from that change.
    std::vector<RunRecord> twice = ThreeRuns();
    twice[2].seed = 1;
    std::vector<RunRecord> noStep = ThreeRuns();
    noStep[1].sampleSeconds = 0;
    std::vector<RunRecord> badTime = ThreeRuns();
    // Every ordered comparison with NaN is false, so a check for a negative time alone would let
    // this through.
    badTime[0].samples[1].seconds = std::nan("");
    std::vector<RunRecord> badStage = ThreeRuns();
    badStage[2].stages[0].seconds = -1;
    const std::vector<Case> cases = {{"no runs", {}, "no runs"},
                                     {"a stage at no time", badStage, "seed 3 cleared a stage"},
                                     {"a seed twice", twice, "seed 1 is there twice"},
                                     {"no sampling step", noStep, "seed 2 has a sampling step"},
                                     {"a sample at no time", badTime, "seed 1 has a sample"}};
    for (const Case& c : cases) {
        const std::string problem = BalanceTables::Problem(c.runs);
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.what << ": " << problem;
    }
    // An empty text means the records can be used.
    EXPECT_EQ(BalanceTables::Problem(ThreeRuns()), "");
}

// ---- The files ----

TEST(ReportTableTest, CsvNotesTheColumnsAndQuotesOnlyWhatNeedsIt) {
    sim::ReportTable t;
    t.title = "Steps";
    // A note is one '#' line, so the line break must become a space. Otherwise "not two" would
    // stand on a line of its own and be read as the column names.
    t.about = "one line\nnot two";
    t.columns = {{"step", "the step"}, {"seconds", "game time"}};
    // The first cell holds both a comma and quotes, so it is quoted and its quotes doubled; the
    // other cells stay bare.
    t.rows = {{"Buy, then \"Merge\"", "12.5"}, {"Fish", "600"}};
    EXPECT_EQ(t.Csv(),
              "# Steps: one line not two\n# step: the step\n# seconds: game time\n"
              "step,seconds\n\"Buy, then \"\"Merge\"\"\",12.5\nFish,600\n");
    EXPECT_NE(t.Html().find("<td>Buy, then &quot;Merge&quot;</td>"), std::string::npos);
    EXPECT_EQ(sim::ReportTable::Number(2.0 / 3), "0.667");
    // Rounds to zero and must lose its sign too, or the table would show "-0".
    EXPECT_EQ(sim::ReportTable::Number(-0.0001), "0");
}

TEST(BalanceReportTest, TablesAndJsonAgreeWithTheRecords) {
    TempDirectory dir;
    std::string message;
    const int result = sim::WriteBalanceReport(ThreeRuns(), dir.path.string(), message);
    // The tables and the JSON are written whether or not gnuplot is there, so all the checks that
    // follow hold in both cases.
    if (!GnuplotInstalled())
        EXPECT_EQ(result, BalanceReport::NoPlots) << message;
    else
        EXPECT_EQ(result, BalanceReport::Written) << message;

    const std::vector<Row> stages = ReadCsv(dir.path / "stages.csv");
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[0]["level"], "0");
    EXPECT_EQ(stages[0]["stage_id"], "1");
    EXPECT_EQ(stages[0]["runs_reached"], "3");
    EXPECT_EQ(stages[0]["seconds_median"], "90");
    EXPECT_EQ(stages[1]["stage_id"], "2");
    EXPECT_EQ(stages[1]["runs_reached"], "2");
    EXPECT_EQ(stages[1]["runs_total"], "3");
    EXPECT_EQ(stages[1]["seconds_median"], "250");

    // Every purchase and every stage of every run is in its per-run table, as recorded.
    const std::vector<RunRecord> runs = ThreeRuns();
    const std::vector<Row> bought = ReadCsv(dir.path / "purchases-runs.csv");
    // Compared as ordered lists, so a purchase that is missing, repeated or out of order fails.
    // The expected prices and times are formatted the way the table writes them.
    std::vector<std::string> seen, recorded;
    for (const Row& row : bought)
        seen.push_back(row["seed"] + " " + row["seconds"] + " " + row["kind"] + " " + row["price"]);
    for (const RunRecord& run : runs)
        for (const auto& p : run.purchases)
            recorded.push_back(std::to_string(run.seed) + " " +
                               sim::ReportTable::Number(p.seconds) + " " + p.kind + " " +
                               std::to_string(p.price));
    EXPECT_EQ(seen, recorded);
    // Two stages each for seeds 1 and 2, and one for seed 3.
    EXPECT_EQ(ReadCsv(dir.path / "stages-runs.csv").size(), 5u);

    const std::vector<Row> perRun = ReadCsv(dir.path / "runs.csv");
    ASSERT_EQ(perRun.size(), 3u);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(perRun[i]["seed"], std::to_string(runs[i].seed));
        EXPECT_DOUBLE_EQ(Num(perRun[i]["waiting_for_money_seconds"]),
                         runs[i].waitingForMoneySeconds);
        EXPECT_EQ(perRun[i]["finished"], runs[i].finished ? "1" : "0");
    }
    const std::vector<Row> money = ReadCsv(dir.path / "money.csv");
    ASSERT_FALSE(money.empty());
    // Seed 3 plays to 100 s, so its money of 5 from 0 s still counts here. Without it the median
    // of 20 and 40 would be 30.
    EXPECT_EQ(money[1]["seconds"], "10");
    EXPECT_EQ(money[1]["median"], "20");  // 20, 40 and seed 3's 5 held

    // Every table the report names is there and parses.
    for (const sim::ReportTable& table : BalanceTables(runs).Tables())
        EXPECT_TRUE(fs::exists(dir.path / table.file)) << table.file;

    const nlohmann::json json = ReadJson(dir.path / "report.json");
    EXPECT_EQ(json["runs"], 3);
    EXPECT_EQ(json["runsFinished"], 2);
    EXPECT_EQ(json["seeds"], nlohmann::json({1, 2, 3}));
    EXPECT_EQ(json["stages"][1]["runsReached"], 2);
    EXPECT_EQ(json["stages"][1]["seconds"]["median"], 250.0);
    // The median of 30, 50 and 10.
    EXPECT_EQ(json["summary"]["waiting_for_money_seconds"]["median"], 30.0);
    EXPECT_EQ(json["purchases"]["kinds"][0]["price"]["median"], 10.0);
    EXPECT_EQ(json["perRun"][2]["stages"].size(), 1u);
}

TEST(BalanceReportTest, ThePageComesWithEveryPlotAndOpensOffline) {
    if (!GnuplotInstalled())
        GTEST_SKIP() << "gnuplot is not installed (apt-get install gnuplot-nox)";
    std::vector<RunRecord> three = ThreeRuns();
    // A step name with markup characters, which the page must show as text; the checks on the
    // escaped form are at the end of the loop.
    three[0].tutorialSteps[1].step = "<Merge & co>";
    RunRecord nothing;  // stopped at once: no step, stage, sample or purchase to plot
    nothing.seed = 4;
    nothing.stopReason = "invariant";
    RunRecord instant;  // one sample, no fishermen, a free purchase (no log scale for it)
    instant.seed = 5;
    instant.samples = {{0, 250, 0, {}}};
    instant.purchases = {{0, "lock", 0}};
    const std::vector<std::pair<const char*, std::vector<RunRecord>>> fixtures = {
        {"three runs", three}, {"a run with nothing", {nothing}}, {"one instant", {instant}}};
    for (const auto& [what, runs] : fixtures) {
        // A new folder for each fixture, so no plot left by the one before can pass for this
        // one's.
        TempDirectory dir;
        std::string message;
        ASSERT_EQ(sim::WriteBalanceReport(runs, dir.path.string(), message), BalanceReport::Written)
            << what << ": " << message;
        EXPECT_NE(message.find("index.html"), std::string::npos) << message;

        const std::string page = dir.Read("index.html");
        for (const std::string& plot : BalanceReport::PlotFiles()) {
            EXPECT_GT(fs::file_size(dir.path / plot), 0u) << what << ": " << plot;
            EXPECT_NE(page.find("src=\"" + plot + "\""), std::string::npos) << plot;
            const std::string svg = dir.Read(plot);
            // A plot must not bring in scripts or web links of its own, since the page loads it as
            // a separate file.
            EXPECT_EQ(svg.find("<script"), std::string::npos) << plot;
            EXPECT_EQ(svg.find("href=\"http"), std::string::npos) << plot;
        }
        // The same plots as pictures, drawn by gnuplot itself, for documents.
        for (const std::string& picture : BalanceReport::PlotPictureFiles()) {
            EXPECT_EQ(PngSize(dir.Read(picture)), std::make_pair(960u, 540u))
                << what << ": " << picture;
            EXPECT_NE(page.find("href=\"" + picture + "\""), std::string::npos) << picture;
        }
        // Nothing the page needs comes from elsewhere.
        EXPECT_EQ(page.find("http"), std::string::npos) << what;
        EXPECT_EQ(page.find("<script"), std::string::npos) << what;
        // The plotter's log must not stay behind once the report has succeeded.
        EXPECT_FALSE(fs::exists(dir.path / "plots.log")) << what;
        // Only the first fixture has three runs, and only it holds the step with markup in its
        // name.
        if (runs.size() == 3) {
            EXPECT_NE(page.find("&lt;Merge &amp; co&gt;"), std::string::npos);
            EXPECT_EQ(page.find("<Merge"), std::string::npos);
        }
    }
}

TEST(BalanceReportTest, TheSameRunsInAnyOrderGiveTheSameFiles) {
    TempDirectory first, second;
    std::vector<RunRecord> runs = ThreeRuns();
    std::string message;
    // The result is not checked, because it depends on gnuplot being installed.
    sim::WriteBalanceReport(runs, first.path.string(), message);
    // Seeds 3, 2, 1 instead of 1, 2, 3: the report has to put the runs in order itself, as the
    // files are compared byte for byte.
    std::swap(runs[0], runs[2]);
    sim::WriteBalanceReport(runs, second.path.string(), message);
    for (const sim::ReportTable& table : BalanceTables(runs).Tables())
        EXPECT_EQ(first.Read(table.file), second.Read(table.file)) << table.file;
    EXPECT_EQ(first.Read("report.json"), second.Read("report.json"));
    EXPECT_EQ(first.Read("index.html"), second.Read("index.html"));
}

TEST(BalanceReportTest, WithoutGnuplotTheTablesAreWrittenThePageIsNotAndThePackageIsNamed) {
    TempDirectory dir, emptyPath;
    // An earlier report's page must not stand beside the new tables.
    dir.Write("index.html", "<p>an earlier report</p>");
    dir.Write("money.svg", "<svg/>");
    dir.Write("money.png", "an earlier picture");
    std::string message;
    int result = 0;
    {
        // The folder holds no programs, so no command can be found by name. The inner scope puts
        // PATH back before the checks.
        PathFor path(emptyPath.path.string());
        result = sim::WriteBalanceReport(ThreeRuns(), dir.path.string(), message);
    }
    EXPECT_EQ(result, BalanceReport::NoPlots);
    EXPECT_NE(message.find("apt-get install gnuplot-nox"), std::string::npos) << message;
    EXPECT_NE(message.find("index.html"), std::string::npos) << message;
    EXPECT_TRUE(fs::exists(dir.path / "stages.csv"));
    EXPECT_EQ(ReadJson(dir.path / "report.json")["runs"], 3);
    // The old page and plots go even though no new ones replace them, so what is left in the
    // folder belongs to this run.
    EXPECT_FALSE(fs::exists(dir.path / "index.html"));
    EXPECT_FALSE(fs::exists(dir.path / "money.svg"));
    EXPECT_FALSE(fs::exists(dir.path / "money.png"));
}

// A gnuplot built without cairo draws no PNG: the script says so rather than leave the
// pictures out.
TEST(BalanceReportTest, AGnuplotWithoutItsPngTerminalIsNamedAndNoPageIsWritten) {
    TempDirectory dir, fakePath;
    // Stands in for gnuplot on the PATH: it fails only when an argument mentions pngcairo and
    // otherwise succeeds, so the missing terminal is the only thing that can be reported.
    fakePath.Write("gnuplot",
                   "#!/bin/sh\ncase \"$*\" in *pngcairo*) echo 'unknown terminal' >&2; exit 1;; "
                   "esac\nexit 0\n");
    // The shell runs a command found on the PATH only if it has execute permission.
    fs::permissions(fakePath.path / "gnuplot", fs::perms(0755));
    std::string message;
    int result = 0;
    {
        PathFor path(fakePath.path.string());
        result = sim::WriteBalanceReport(ThreeRuns(), dir.path.string(), message);
    }
    EXPECT_EQ(result, BalanceReport::NoPlots);
    EXPECT_NE(message.find("no pngcairo terminal"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(dir.path / "index.html"));
}

TEST(BalanceReportTest, APlotterThatFailsOrDrawsNothingIsNotTakenForAReport) {
    struct Case {
        const char* what;
        const char* script;
        const char* says;
    };
    // The script gets the report folder as its first argument. Exit status 0 is not enough: the
    // expected files are looked for as well, the plots and then the pictures. A script killed by
    // signal 9 is reported as 137, the shell's 128 + 9.
    const std::vector<Case> cases = {
        {"fails", "echo 'line 3: bad plot' >&2; exit 1", "line 3: bad plot"},
        {"draws nothing", "exit 0", "made no money.svg"},
        {"draws no pictures",
         "for p in money income fishermen stages tutorial-steps purchases; do echo '<svg/>' "
         ">\"$1/$p.svg\"; done",
         "made no money.png"},
        {"is killed", "kill -9 $$", "exit 137"},
    };
    for (const Case& c : cases) {
        TempDirectory dir, scripts;
        scripts.Write("plots", std::string(c.script) + "\n");
        sim::BalanceReportOptions options;
        options.plotScript = (scripts.path / "plots").string();
        std::string message;
        EXPECT_EQ(sim::WriteBalanceReport(ThreeRuns(), dir.path.string(), message, options),
                  BalanceReport::NoPlots)
            << c.what;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.what << ": " << message;
        EXPECT_FALSE(fs::exists(dir.path / "index.html")) << c.what;
        // The figures are kept when the plotting fails; only the page is held back.
        EXPECT_TRUE(fs::exists(dir.path / "report.json")) << c.what;
    }
    TempDirectory dir;
    sim::BalanceReportOptions nowhere;
    nowhere.plotScript = (dir.path / "no-such-script").string();
    std::string message;
    // The "out" folder does not exist beforehand. Getting NoPlots and not CannotWrite shows that
    // it was created and the tables written before the script was looked for.
    EXPECT_EQ(sim::WriteBalanceReport(ThreeRuns(), (dir.path / "out").string(), message, nowhere),
              BalanceReport::NoPlots);
    EXPECT_NE(message.find("no-such-script"), std::string::npos) << message;
}

TEST(BalanceReportTest, AFolderThatCannotBeWrittenIsSaidAndNothingIsPresentedAsDone) {
    TempDirectory dir;
    dir.Write("a-file", "not a folder");
    // A plain file stands once where the folder should be and once where its parent should be.
    // This fails for every user, while permission bits would not stop root.
    const std::vector<fs::path> places = {dir.path / "a-file", dir.path / "a-file" / "report"};
    for (const fs::path& place : places) {
        std::string message;
        EXPECT_EQ(sim::WriteBalanceReport(ThreeRuns(), place.string(), message),
                  BalanceReport::CannotWrite)
            << place;
        EXPECT_NE(message.find(place.string()), std::string::npos) << message;
    }
    EXPECT_EQ(dir.Read("a-file"), "not a folder");

    // A table that cannot be put in place stops the report before report.json and the page.
    TempDirectory blocked;
    // A file cannot be renamed over a folder, so this one table fails while the folder around it
    // stays writable.
    fs::create_directory(blocked.path / "stages.csv");
    blocked.Write("index.html", "<p>an earlier report</p>");
    std::string why;
    EXPECT_EQ(sim::WriteBalanceReport(ThreeRuns(), blocked.path.string(), why),
              BalanceReport::CannotWrite);
    EXPECT_NE(why.find("stages.csv"), std::string::npos) << why;
    EXPECT_FALSE(fs::exists(blocked.path / "report.json"));
    // The earlier page is gone even though this report failed, and the loop below checks that no
    // half-written file is left either.
    EXPECT_FALSE(fs::exists(blocked.path / "index.html"));
    for (const auto& entry : fs::directory_iterator(blocked.path))
        EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << entry.path();

    std::string message;
    EXPECT_EQ(sim::WriteBalanceReport({}, (dir.path / "report").string(), message),
              BalanceReport::BadRuns);
    EXPECT_NE(message.find("no runs"), std::string::npos) << message;
}

// ---- Run files ----

TEST(RunRecordFilesTest, RunFilesReadBackInSeedOrder) {
    TempDirectory dir;
    std::vector<RunRecord> runs = ThreeRuns();
    runs[2].seed = 10;  // after 2, though "run-10" sorts before "run-2" as text
    std::string message;
    for (const RunRecord& run : runs)
        ASSERT_EQ(sim::WriteRunRecord(run, dir.path.string(), message), 0) << message;
    dir.Write("report.json", "{}");  // other files of a report folder are not runs
    dir.Write("stages.csv", "level\n");

    std::vector<RunRecord> read;
    ASSERT_EQ(sim::ReadRunRecords(dir.path.string(), read, message), 0) << message;
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].seed, 1u);
    EXPECT_EQ(read[1].seed, 2u);
    EXPECT_EQ(read[2].seed, 10u);
    // Compared as JSON, which covers every field the run file stores.
    EXPECT_EQ(nlohmann::json(read[0]), nlohmann::json(runs[0]));
}

TEST(RunRecordFilesTest, ABrokenRunFileIsNamedAndNoRunsAreGiven) {
    const std::string good = nlohmann::json(ThreeRuns()[0]).dump();
    nlohmann::json missing = nlohmann::json::parse(good);
    missing.erase("samples");
    nlohmann::json wrongType = nlohmann::json::parse(good);
    wrongType["gameSeconds"] = "long";
    struct Case {
        const char* file;
        std::string text;
        const char* says;
    };
    // The last case is a sound record under a name that also means seed 1: it agrees with its own
    // name, so only the comparison with run-1.json can catch it. In the fourth the record is sound
    // but the name says seed 2.
    const std::vector<Case> cases = {
        {"run-2.json", good.substr(0, good.size() / 2), "parse error"},
        {"run-2.json", missing.dump(), "samples"},
        {"run-2.json", wrongType.dump(), "is not a run record"},
        {"run-2.json", good, "holds the run of seed 1"},
        {"run-two.json", good, "run-<seed>.json"},
        {"run-01.json", good, "seed 1 is also in"},
    };
    for (const Case& c : cases) {
        TempDirectory dir;
        // A good run file is there in every case, so the empty result shows that one bad file
        // discards the whole folder.
        dir.Write("run-1.json", good);
        dir.Write(c.file, c.text);
        // Filled beforehand, so the list is empty afterwards only if the reader cleared it.
        std::vector<RunRecord> runs = ThreeRuns();
        std::string message;
        EXPECT_NE(sim::ReadRunRecords(dir.path.string(), runs, message), 0) << c.file;
        EXPECT_TRUE(runs.empty()) << c.file;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.file << ": " << message;
        // Two files clash over seed 1 in that case, and the test does not fix which of them the
        // message names.
        if (std::string(c.file) != "run-01.json") {
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
        }
    }

    TempDirectory empty;
    std::vector<RunRecord> runs;
    std::string message;
    EXPECT_NE(sim::ReadRunRecords(empty.path.string(), runs, message), 0);
    EXPECT_NE(message.find("no run files"), std::string::npos) << message;
    EXPECT_NE(sim::ReadRunRecords((empty.path / "nowhere").string(), runs, message), 0);
    EXPECT_NE(message.find("not a folder"), std::string::npos) << message;
}

TEST(RunRecordFilesTest, AReportFromAFolderReadsItsRunFilesAndStopsAtABrokenOne) {
    TempDirectory dir;
    std::string message;
    for (const RunRecord& run : ThreeRuns())
        ASSERT_EQ(sim::WriteRunRecord(run, dir.path.string(), message), 0) << message;
    const int result = sim::WriteBalanceReportFromRunFiles(dir.path.string(), message);
    // Either result means the run files were read and the tables written; only the plots depend on
    // gnuplot.
    EXPECT_TRUE(result == BalanceReport::Written || result == BalanceReport::NoPlots) << message;
    EXPECT_EQ(ReadJson(dir.path / "report.json")["seeds"], nlohmann::json({1, 2, 3}));

    // Cuts off one of the three run files, in the folder that already holds a report made from
    // them.
    dir.Write("run-2.json", "{\"seed\": 2,");
    EXPECT_EQ(sim::WriteBalanceReportFromRunFiles(dir.path.string(), message),
              BalanceReport::BadRuns);
    EXPECT_NE(message.find("run-2.json"), std::string::npos) << message;
    // A page made by the first report must not survive the failed second one, or it would look
    // like the result.
    EXPECT_FALSE(fs::exists(dir.path / "index.html"));
}
