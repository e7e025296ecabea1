/*
 * Turns a session's runs into percentiles over the seeds and gives them out in two forms, one JSON
 * object and a list of tables. Problem checks the runs and has to find nothing before they go to
 * the constructor, which does not repeat its checks. The constructor sorts its own copy of the
 * records, then fills the milestones, the time series and the purchases; the purchases come last
 * because they reuse the grid and points of the money series. Json and Tables only read those
 * results, so both show the same figures.
 */
#include "app/sim/BalanceTables.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace sim {

namespace {

// Points on the time grid at most; a longer run is gridded more coarsely.
constexpr double MaxGridPoints = 20000.0;
// The kinds the bot buys, in the order tables list them; others follow by name.
const std::vector<std::string> KnownKinds = {"fisherman", "income", "rod", "lock"};

// The later of the recorded game time and the last sample, so a sample taken just past the
// recorded time still falls inside the run. It reads the last element, so the samples must already
// be in time order, which the constructor sees to.
double RunEnd(const RunRecord& run) {
    double end = run.gameSeconds;
    if (!run.samples.empty()) end = std::max(end, run.samples.back().seconds);
    return end;
}

// Adds the count only when some run fell short: 3 of 5 gives " (3/5)", while 5 of 5 gives an empty
// string and leaves the label bare.
std::string Reached(int reached, int total) {
    return reached < total ? " (" + std::to_string(reached) + "/" + std::to_string(total) + ")"
                           : "";
}

// Milestones in the order a player meets them: level first, then by median time.
void SortMilestones(std::vector<BalanceTables::Milestone>& list, bool byLevel) {
    // A stable sort, so milestones with equal medians keep the order in which the runs first
    // listed them and the output does not change from one call to the next.
    std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
        if (byLevel && a.level != b.level) return a.level < b.level;
        return a.seconds.median < b.seconds.median;
    });
}

// Three cells in the order p10, median, p90. SpreadColumns adds its three columns in the same
// order, and a table that uses one needs the other, or its cells slip under the wrong headings.
std::vector<std::string> SpreadCells(const SeedSpread& s) {
    return {ReportTable::Number(s.p10), ReportTable::Number(s.median), ReportTable::Number(s.p90)};
}

// Unlike SpreadCells this carries the number of values too, so a reader of the JSON can tell a
// spread over two runs from one over fifty.
nlohmann::ordered_json SpreadJson(const SeedSpread& s) {
    return {{"runs", s.runs}, {"p10", s.p10}, {"median", s.median}, {"p90", s.p90}};
}

// The records' JSON form, in the report's key-ordered JSON.
nlohmann::ordered_json Ordered(const nlohmann::json& json) {
    // The two JSON types keep their members in different containers, so the value goes through
    // text. The plain type sorts keys by name, and that sorted order is what the ordered result
    // then keeps.
    return nlohmann::ordered_json::parse(json.dump());
}

void Append(std::vector<std::string>& row, const std::vector<std::string>& more) {
    row.insert(row.end(), more.begin(), more.end());
}

// The prefix keeps several spreads apart within one table: "seconds_" gives seconds_p10,
// seconds_median and seconds_p90, and an empty prefix gives the bare names.
void SpreadColumns(std::vector<ReportColumn>& columns, const std::string& prefix,
                   const std::string& what) {
    columns.push_back({prefix + "p10", "10th percentile of " + what + " over the runs"});
    columns.push_back({prefix + "median", "median of " + what + " over the runs"});
    columns.push_back({prefix + "p90", "90th percentile of " + what + " over the runs"});
}

}  // namespace

// Returns the first problem found as a sentence naming the seed, or an empty string when the runs
// can be reported. The later steps lean on these checks: a NaN time would break the ordering the
// sorts need, and an infinite one would leave the time grid without an end.
std::string BalanceTables::Problem(const std::vector<RunRecord>& runs) {
    if (runs.empty()) return "there are no runs to report";
    std::set<unsigned> seeds;
    for (const RunRecord& run : runs) {
        const std::string which = "the run of seed " + std::to_string(run.seed);
        // The insert fails for a seed already in the set. A repeated seed would count one run
        // twice in the percentiles and leave two rows that nothing tells apart.
        if (!seeds.insert(run.seed).second)
            return "seed " + std::to_string(run.seed) + " is there twice";
        // The step becomes the spacing of the time grid, which later divides the length of the
        // session. The finite test comes first because NaN compares false with everything and
        // would pass the second test alone.
        if (!std::isfinite(run.sampleSeconds) || run.sampleSeconds <= 0.0)
            return which + " has a sampling step of " + std::to_string(run.sampleSeconds) +
                   " s; it must be a positive number";
        // Zero is allowed here; the constructor gives such a run a waiting share of 0.
        if (!std::isfinite(run.gameSeconds) || run.gameSeconds < 0.0)
            return which + " has a game time that is not a number of seconds";
        // Zero passes, since something may well happen at the very start of a run; negative times,
        // NaN and infinity do not.
        auto time = [](double seconds) { return std::isfinite(seconds) && seconds >= 0.0; };
        for (const RunSample& sample : run.samples)
            if (!time(sample.seconds))
                return which + " has a sample at a time that is not a number of seconds";
        for (const Purchase& purchase : run.purchases)
            if (!time(purchase.seconds))
                return which + " has a purchase at a time that is not a number of seconds";
        for (const TutorialStepTime& step : run.tutorialSteps)
            if (!time(step.seconds)) return which + " reached " + step.step + " at no time";
        for (const StageClearTime& stage : run.stages)
            if (!time(stage.seconds)) return which + " cleared a stage at no time";
        for (const LevelClearTime& level : run.levels)
            if (!time(level.seconds)) return which + " cleared a level at no time";
    }
    return "";
}

// Works on a copy, so the caller's runs keep their order. The order of the steps matters: records
// are sorted first, runCount is set before Milestones writes it into labels, and Series runs
// before Purchases.
BalanceTables::BalanceTables(const std::vector<RunRecord>& runs) : records(runs) {
    // Sorting by seed makes the report independent of the order in which the runs were handed
    // over. With seeds that differ, as Problem demands, the order has no ties.
    std::sort(records.begin(), records.end(),
              [](const RunRecord& a, const RunRecord& b) { return a.seed < b.seed; });
    for (RunRecord& run : records) {
        // Series and Purchases walk these lists once with a cursor that only moves forward, which
        // needs them in time order. The sort is stable so that of two purchases in the same second
        // the one recorded later still counts as the last, and its price as the last price.
        auto byTime = [](const auto& a, const auto& b) { return a.seconds < b.seconds; };
        std::stable_sort(run.samples.begin(), run.samples.end(), byTime);
        std::stable_sort(run.purchases.begin(), run.purchases.end(), byTime);
    }
    runCount = static_cast<int>(records.size());

    std::vector<double> played, waiting, share, bought;
    for (const RunRecord& run : records) {
        RunSummary line;
        line.seed = run.seed;
        line.gameSeconds = run.gameSeconds;
        line.finished = run.finished;
        line.stopReason = run.stopReason;
        line.waitingForMoneySeconds = run.waitingForMoneySeconds;
        // A run of no length would divide by zero, so its share is 0. Otherwise 30 s of waiting in
        // a run of 600 s gives 0.05.
        line.waitingShare =
            run.gameSeconds > 0.0 ? run.waitingForMoneySeconds / run.gameSeconds : 0.0;
        line.purchases = static_cast<int>(run.purchases.size());
        line.brokenInvariants = static_cast<int>(run.brokenInvariants.size());
        // The rows are added in the order of the sorted records, one for each. Json pairs the two
        // lists by index, so neither may be reordered or filtered alone.
        perRun.push_back(line);
        finishedCount += run.finished ? 1 : 0;
        played.push_back(line.gameSeconds);
        waiting.push_back(line.waitingForMoneySeconds);
        share.push_back(line.waitingShare);
        bought.push_back(line.purchases);
    }
    // A list of pairs and not a map, so the measures keep this order in both the JSON and the
    // summary table.
    summary = {{"game_seconds", SeedSpread::Of(played)},
               {"waiting_for_money_seconds", SeedSpread::Of(waiting)},
               {"waiting_for_money_share", SeedSpread::Of(share)},
               {"purchases", SeedSpread::Of(bought)}};

    // From here on the records are read only. Purchases takes its points from money and its slack
    // from gridSeconds, both filled by Series.
    Milestones(records);
    Series(records);
    Purchases(records);
}

// Collects the times per milestone over all runs, takes the spread of each, then sorts. A run that
// never reached a milestone adds nothing to it, so the percentiles cover only those that did, and
// the label tells how many that was.
void BalanceTables::Milestones(const std::vector<RunRecord>& runs) {
    // The first time each run reached each milestone; keys keep their first appearance.
    std::vector<std::string> stepOrder;
    std::map<std::string, std::vector<double>> stepTimes;
    std::vector<std::pair<int, int>> stageOrder;
    std::map<std::pair<int, int>, std::vector<double>> stageTimes;
    std::vector<int> levelOrder;
    std::map<int, std::vector<double>> levelTimes;
    for (const RunRecord& run : runs) {
        std::set<std::string> steps;
        for (const TutorialStepTime& step : run.tutorialSteps) {
            // A run counts once per step: when it lists a step again, the entry that stands first
            // in its record is kept. Without this the count of runs reached could exceed the
            // number of runs.
            if (!steps.insert(step.step).second) continue;
            // This test has to come before the next line, because indexing the map creates the key
            // and the step would then never enter the order list.
            if (!stepTimes.count(step.step)) stepOrder.push_back(step.step);
            stepTimes[step.step].push_back(step.seconds);
        }
        std::set<std::pair<int, int>> stagesSeen;
        for (const StageClearTime& stage : run.stages) {
            // The key holds the level as well as the stage, so stage 2 of level 1 and stage 2 of
            // level 3 stay two milestones.
            const std::pair<int, int> key{stage.level, stage.stageId};
            if (!stagesSeen.insert(key).second) continue;
            if (!stageTimes.count(key)) stageOrder.push_back(key);
            stageTimes[key].push_back(stage.seconds);
        }
        std::set<int> levelsSeen;
        for (const LevelClearTime& level : run.levels) {
            if (!levelsSeen.insert(level.level).second) continue;
            if (!levelTimes.count(level.level)) levelOrder.push_back(level.level);
            levelTimes[level.level].push_back(level.seconds);
        }
    }
    for (const std::string& step : stepOrder) {
        Milestone m;
        m.step = step;
        m.seconds = SeedSpread::Of(stepTimes[step]);
        // With 5 runs of which 4 reached it, a step named "cast" is labelled "cast (4/5)".
        m.label = step + Reached(m.seconds.runs, runCount);
        tutorialSteps.push_back(m);
    }
    for (const auto& key : stageOrder) {
        Milestone m;
        m.level = key.first;
        m.stageId = key.second;
        m.seconds = SeedSpread::Of(stageTimes[key]);
        // Level 1, stage 2, cleared by 3 of 5 runs, reads "L1 S2 (3/5)".
        m.label = "L" + std::to_string(m.level) + " S" + std::to_string(m.stageId) +
                  Reached(m.seconds.runs, runCount);
        stages.push_back(m);
    }
    for (int level : levelOrder) {
        Milestone m;
        m.level = level;
        m.seconds = SeedSpread::Of(levelTimes[level]);
        m.label = "Level " + std::to_string(level) + Reached(m.seconds.runs, runCount);
        levels.push_back(m);
    }
    // Steps belong to no level, so only their median time orders them; stages and levels sort by
    // level first, even if a later level has the smaller median.
    SortMilestones(tutorialSteps, false);
    SortMilestones(stages, true);
    SortMilestones(levels, true);
}

// Puts all runs on one time grid, so that values of different runs at the same moment can be
// compared. At each point a run gives its latest sample; the spread is then taken over the runs
// that have one and are still playing.
void BalanceTables::Series(const std::vector<RunRecord>& runs) {
    double end = 0.0;
    for (const RunRecord& run : runs) {
        // The coarsest sampling step wins: runs sampled every 5 s and every 10 s share a grid of
        // 10 s, so the slower one has a fresh sample for each point.
        gridSeconds = std::max(gridSeconds, run.sampleSeconds);
        end = std::max(end, RunEnd(run));
        // The longest list in any sample sets the number of levels, and shorter lists are later
        // filled up with zeros, so every point and row has the same width.
        for (const RunSample& sample : run.samples)
            fishermanLevels =
                std::max(fishermanLevels, static_cast<int>(sample.fishermenByLevel.size()));
    }
    // Keeps the divisions below from a zero step when no run gave a positive one.
    if (gridSeconds <= 0.0) gridSeconds = 10.0;
    // A session of 400000 s on a 10 s grid would need 40000 steps, so the step grows to 20 s. The
    // point at 0 comes on top of the limit.
    if (end / gridSeconds > MaxGridPoints) gridSeconds = end / MaxGridPoints;
    // A sample taken at the first frame after a grid point still belongs to that point.
    const double slack = gridSeconds * 0.25;
    // The extra one is the point at time 0: an end of 95 s on a 10 s grid gives 10 points, 0 to
    // 90. The small addition guards against rounding, as 0.3 / 0.1 comes out just below 3 and
    // would lose its last point.
    const auto points = static_cast<long>(std::floor(end / gridSeconds + 1e-6)) + 1;

    std::vector<std::size_t> next(runs.size(), 0);  // first sample after the point, per run
    std::vector<std::size_t> nextBuy(runs.size(), 0);
    for (long k = 0; k < points; ++k) {
        // Multiplied anew for each point and not summed up, so rounding errors do not build up
        // over thousands of points.
        const double t = static_cast<double>(k) * gridSeconds;
        std::vector<double> moneyAt, incomeAt;
        std::vector<std::vector<double>> levelAt(static_cast<std::size_t>(fishermanLevels));
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const RunRecord& run = runs[r];
            // Moves past every sample that belongs to this point or an earlier one. With a 10 s
            // grid the slack is 2.5 s, so a sample at 20.02 s counts at 20 and one at 23 s waits
            // for 30. The cursor never goes back, so each sample is passed once however many
            // points there are.
            while (next[r] < run.samples.size() && run.samples[next[r]].seconds <= t + slack)
                ++next[r];
            // A run that has ended drops out instead of holding its last value, and one without a
            // sample so far is left out too, which also keeps the index below from going under
            // zero. A run that ended at 58 s on a 10 s grid still counts at 60, within the slack,
            // but not at 70.
            if (t > RunEnd(run) + slack || next[r] == 0) continue;
            const RunSample& sample = run.samples[next[r] - 1];
            moneyAt.push_back(static_cast<double>(sample.money));
            incomeAt.push_back(sample.incomePerSecond);
            for (int level = 0; level < fishermanLevels; ++level) {
                const auto i = static_cast<std::size_t>(level);
                // A list too short for this level means no fishermen of it, so the run counts with
                // 0 and stays in the spread.
                levelAt[i].push_back(i < sample.fishermenByLevel.size() ? sample.fishermenByLevel[i]
                                                                        : 0);
            }
        }
        // A point where no run has a value is left out of all three series, so they keep the same
        // points, and Purchases can follow those of money. The times may therefore have gaps.
        if (moneyAt.empty()) continue;
        money.push_back({t, SeedSpread::Of(moneyAt)});
        income.push_back({t, SeedSpread::Of(incomeAt)});
        FishermenPoint point;
        point.seconds = t;
        point.runs = static_cast<int>(moneyAt.size());
        for (auto& values : levelAt) point.byLevel.push_back(SeedSpread::Of(values));
        fishermen.push_back(point);
    }
}

// First the totals per kind, then their course over time. The order of kinds settled here is used
// for purchaseKinds and for both lists in each point, which are matched by index later.
void BalanceTables::Purchases(const std::vector<RunRecord>& runs) {
    std::set<std::string> others;
    std::map<std::string, std::vector<double>> prices;
    for (const RunRecord& run : runs)
        for (const Purchase& purchase : run.purchases) {
            // A kind outside the known ones is kept, not dropped. The set holds each name once and
            // sorts them, so their order does not depend on which run bought one first.
            if (std::find(KnownKinds.begin(), KnownKinds.end(), purchase.kind) == KnownKinds.end())
                others.insert(purchase.kind);
            prices[purchase.kind].push_back(static_cast<double>(purchase.price));
        }
    std::vector<std::string> kinds;
    // A known kind that no run bought gets no row. It also guards the lookups below, which expect
    // prices for each kind.
    for (const std::string& kind : KnownKinds)
        if (prices.count(kind)) kinds.push_back(kind);
    kinds.insert(kinds.end(), others.begin(), others.end());
    for (const std::string& kind : kinds) {
        // Runs that bought none count as 0. If three runs bought 4, 0 and 2, the spread is over
        // those three values, with a median of 2, while the total bought is 6.
        std::vector<double> perRunCount;
        for (const RunRecord& run : runs)
            perRunCount.push_back(static_cast<double>(
                std::count_if(run.purchases.begin(), run.purchases.end(),
                              [&](const Purchase& p) { return p.kind == kind; })));
        PurchaseKind line;
        line.kind = kind;
        line.bought = static_cast<int>(prices[kind].size());
        line.countPerRun = SeedSpread::Of(perRunCount);
        // Taken over single purchases and not over runs, so a run that bought much weighs more
        // here than one that bought little.
        line.price = SeedSpread::Of(prices[kind]);
        purchaseKinds.push_back(line);
    }

    // Over time, on the grid the samples use: each run's purchases are walked once. A point
    // counts what was bought by its time exactly; a run plays on to its end as for samples.
    const double slack = gridSeconds * 0.25;
    std::vector<std::size_t> next(runs.size(), 0);
    // Running totals per run and kind, carried from one point to the next, so no point has to
    // count from the start again.
    std::vector<std::vector<int>> bought(runs.size(), std::vector<int>(kinds.size(), 0));
    std::vector<std::vector<long long>> lastPrice(runs.size(),
                                                  std::vector<long long>(kinds.size(), 0));
    for (const SeriesPoint& at : money) {
        PurchasePoint point;
        point.seconds = at.seconds;
        std::vector<std::vector<double>> count(kinds.size()), price(kinds.size());
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const RunRecord& run = runs[r];
            // No slack here, unlike for samples: with points at 20 and 30, a purchase at 20.1 s
            // first shows at 30.
            for (; next[r] < run.purchases.size() && run.purchases[next[r]].seconds <= at.seconds;
                 ++next[r]) {
                const Purchase& p = run.purchases[next[r]];
                // The search always succeeds, since the kinds were gathered from these same
                // purchases, so the index stays within the lists.
                const auto kind = static_cast<std::size_t>(
                    std::find(kinds.begin(), kinds.end(), p.kind) - kinds.begin());
                ++bought[r][kind];
                lastPrice[r][kind] = p.price;
            }
            // Only the end of the run is tested. A run that has no sample yet still counts here,
            // so the number of runs at a point can be higher than that of the money series.
            if (at.seconds > RunEnd(run) + slack) continue;
            ++point.runs;
            for (std::size_t k = 0; k < kinds.size(); ++k) {
                count[k].push_back(bought[r][k]);
                // A run that has bought none of the kind adds 0 to the count but no price, since
                // the 0 in lastPrice only means none so far and would pull the median down.
                if (bought[r][k]) price[k].push_back(static_cast<double>(lastPrice[r][k]));
            }
        }
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            point.countByKind.push_back(SeedSpread::Of(count[k]));
            point.lastPriceByKind.push_back(SeedSpread::Of(price[k]));
        }
        purchasesOverTime.push_back(point);
    }
}

// Members come out in the order they are added here, so moving a line changes the layout of the
// JSON.
nlohmann::ordered_json BalanceTables::Json() const {
    using Json = nlohmann::ordered_json;
    Json out;
    out["runs"] = runCount;
    out["runsFinished"] = finishedCount;
    out["seeds"] = Json::array();
    for (const RunSummary& run : perRun) out["seeds"].push_back(run.seed);
    out["percentiles"] = "linear between the nearest ranks, rank q * (runs - 1)";
    out["gridSeconds"] = gridSeconds;
    // An ordered object keeps its members in a vector, so adding another key to out can move them
    // and leave this reference dangling. Each such reference is therefore filled completely before
    // the next key is added; the same holds for the ones below.
    Json& summaryJson = out["summary"] = Json::object();
    for (const auto& [measure, spread] : summary) summaryJson[measure] = SpreadJson(spread);

    // The number picks the fields that name a milestone: 0 writes the step, 1 the level and the
    // stage ID, 2 the level alone.
    auto milestones = [&](const std::vector<Milestone>& list, int kind) {
        Json array = Json::array();
        for (const Milestone& m : list) {
            Json item;
            if (kind == 0) item["step"] = m.step;
            if (kind >= 1) item["level"] = m.level;
            if (kind == 1) item["stageId"] = m.stageId;
            item["runsReached"] = m.seconds.runs;
            item["runsTotal"] = runCount;
            item["seconds"] = SpreadJson(m.seconds);
            array.push_back(item);
        }
        return array;
    };
    out["tutorialSteps"] = milestones(tutorialSteps, 0);
    out["stages"] = milestones(stages, 1);
    out["levels"] = milestones(levels, 2);

    auto series = [](const std::vector<SeriesPoint>& list) {
        Json array = Json::array();
        for (const SeriesPoint& p : list) {
            Json item{{"seconds", p.seconds}};
            // Merges the spread into the point itself, so an entry is flat: seconds, runs, p10,
            // median, p90.
            item.update(SpreadJson(p.value));
            array.push_back(item);
        }
        return array;
    };
    out["money"] = series(money);
    out["incomePerSecond"] = series(income);
    Json& fishermenJson = out["fishermenByLevel"] = Json::array();
    for (const FishermenPoint& p : fishermen) {
        Json item{{"seconds", p.seconds}, {"runs", p.runs}, {"levels", Json::array()}};
        // The position in the list stands for the level: the first entry is what the tables call
        // level 1.
        for (const SeedSpread& s : p.byLevel) item["levels"].push_back(SpreadJson(s));
        fishermenJson.push_back(item);
    }

    Json& purchasesJson = out["purchases"] = Json::object();
    purchasesJson["kinds"] = Json::array();
    for (const PurchaseKind& kind : purchaseKinds)
        purchasesJson["kinds"].push_back({{"kind", kind.kind},
                                          {"bought", kind.bought},
                                          {"countPerRun", SpreadJson(kind.countPerRun)},
                                          {"price", SpreadJson(kind.price)}});
    purchasesJson["overTime"] = Json::array();
    for (const PurchasePoint& p : purchasesOverTime) {
        Json item{{"seconds", p.seconds}, {"runs", p.runs}, {"kinds", Json::object()}};
        // The lists of a point are in the order of purchaseKinds, so one index serves all three,
        // and the name becomes the key.
        for (std::size_t i = 0; i < purchaseKinds.size(); ++i)
            item["kinds"][purchaseKinds[i].kind] = {
                {"count", SpreadJson(p.countByKind[i])},
                {"lastPrice", SpreadJson(p.lastPriceByKind[i])}};
        purchasesJson["overTime"].push_back(item);
    }

    Json& runsJson = out["perRun"] = Json::array();
    for (std::size_t i = 0; i < perRun.size(); ++i) {
        const RunSummary& run = perRun[i];
        // The same index in both lists is the same run, because perRun was filled from the sorted
        // records.
        const RunRecord& record = records[i];
        Json item{{"seed", run.seed},
                  {"gameSeconds", run.gameSeconds},
                  {"finished", run.finished},
                  {"stopReason", run.stopReason},
                  {"waitingForMoneySeconds", run.waitingForMoneySeconds},
                  {"waitingForMoneyShare", run.waitingShare},
                  {"purchases", run.purchases},
                  {"brokenInvariants", Ordered(record.brokenInvariants)},
                  {"tutorialSteps", Ordered(record.tutorialSteps)},
                  {"stages", Ordered(record.stages)},
                  {"levels", Ordered(record.levels)}};
        runsJson.push_back(item);
    }
    return out;
}

// The tables, one function each, in the order the page shows them.
namespace {

using N = ReportTable;
const ReportColumn SeedColumn{"seed", "the run's seed"};
const ReportColumn SecondsColumn{"seconds", "game time, in seconds"};
const ReportColumn RunsPlayingColumn{"runs", "runs still playing then"};

// As in the table functions below, a row must list its cells in the order of the columns, since
// nothing here ties a cell to its heading but its position.
ReportTable SummaryTable(const std::vector<std::pair<std::string, SeedSpread>>& summary) {
    ReportTable t;
    t.file = "summary.csv";
    t.title = "Over all runs";
    t.about = "how long the runs played, how long they waited for money, what they bought";
    t.columns = {{"measure",
                  "game_seconds: game time played; waiting_for_money_seconds: time with "
                  "nothing affordable and nothing else to do; waiting_for_money_share: "
                  "that time over the game time; purchases: things bought"},
                 {"runs", "runs counted"}};
    SpreadColumns(t.columns, "", "the measure");
    for (const auto& [measure, spread] : summary) {
        std::vector<std::string> row{measure, std::to_string(spread.runs)};
        Append(row, SpreadCells(spread));
        t.rows.push_back(row);
    }
    return t;
}

// One row for each run in order of seed, with the figures as the constructor worked them out and
// no percentiles.
ReportTable RunsTable(const std::vector<BalanceTables::RunSummary>& perRun) {
    ReportTable t;
    t.file = "runs.csv";
    t.title = "Each run";
    t.about = "one line per seed";
    t.columns = {
        SeedColumn,
        {"game_seconds", "game time played"},
        {"finished", "1 when the last stage of the last level was cleared"},
        {"stop_reason", "why the run stopped: finished, minutes, cap or invariant"},
        {"waiting_for_money_seconds", "time with nothing affordable and nothing else to do"},
        {"waiting_for_money_share", "that time over the game time"},
        {"purchases", "things bought"},
        {"broken_invariants", "invariants that broke (the run stops at the first)"}};
    for (const BalanceTables::RunSummary& run : perRun)
        t.rows.push_back({std::to_string(run.seed), N::Number(run.gameSeconds),
                          run.finished ? "1" : "0", run.stopReason,
                          N::Number(run.waitingForMoneySeconds), N::Number(run.waitingShare, 4),
                          std::to_string(run.purchases), std::to_string(run.brokenInvariants)});
    return t;
}

// Which milestone a table lists: it picks the columns that name one.
enum class MilestoneKind { TutorialStep, Stage, Level };

// One layout for three tables. The same two flags choose the naming columns and the naming cells,
// so they have to change together. For stages a row reads level, stage_id, label, runs_reached,
// runs_total and the three percentiles.
ReportTable MilestoneTable(const std::vector<BalanceTables::Milestone>& list, MilestoneKind kind,
                           int runCount, const std::string& file, const std::string& title,
                           const std::string& what) {
    const bool named = kind == MilestoneKind::TutorialStep;
    const bool stage = kind == MilestoneKind::Stage;
    ReportTable t;
    t.file = file;
    t.title = title;
    // The text passed in has to continue this sentence: "clear each stage" gives "game seconds to
    // clear each stage, over the runs that got there".
    t.about = "game seconds to " + what + ", over the runs that got there";
    if (named) t.columns.push_back({"step", "the tutorial step"});
    if (!named) t.columns.push_back({"level", "the level's index"});
    if (stage) t.columns.push_back({"stage_id", "the stage's ID"});
    t.columns.push_back(
        {"label", "what the plot writes, with reached/runs when not every run got there"});
    t.columns.push_back({"runs_reached", "runs that got there; the percentiles are over these"});
    t.columns.push_back({"runs_total", "runs in the report"});
    SpreadColumns(t.columns, "seconds_", "the game seconds");
    for (const BalanceTables::Milestone& m : list) {
        std::vector<std::string> row;
        if (named) row.push_back(m.step);
        if (!named) row.push_back(std::to_string(m.level));
        if (stage) row.push_back(std::to_string(m.stageId));
        Append(row, {m.label, std::to_string(m.seconds.runs), std::to_string(runCount)});
        Append(row, SpreadCells(m.seconds));
        t.rows.push_back(row);
    }
    return t;
}

// Two spreads with different bases share a row: the counts are over runs, zeros included, and the
// prices over purchases.
ReportTable PurchasesTable(const std::vector<BalanceTables::PurchaseKind>& purchaseKinds) {
    ReportTable t;
    t.file = "purchases.csv";
    t.title = "Purchases by kind";
    t.about = "how many of each kind a run bought and what they cost";
    t.columns = {{"kind", "fisherman, income, rod or lock"}, {"bought", "bought over every run"}};
    SpreadColumns(t.columns, "count_", "the count a run bought (0 for a run that bought none)");
    SpreadColumns(t.columns, "price_", "the price, over every purchase of the kind");
    for (const BalanceTables::PurchaseKind& kind : purchaseKinds) {
        std::vector<std::string> row{kind.kind, std::to_string(kind.bought)};
        Append(row, SpreadCells(kind.countPerRun));
        Append(row, SpreadCells(kind.price));
        t.rows.push_back(row);
    }
    return t;
}

// The run count of a row is that of its own point, so it falls as runs end; a jump in the median
// late in the table may come from runs leaving and not from the economy.
ReportTable SeriesTable(const std::vector<BalanceTables::SeriesPoint>& list,
                        const std::string& file, const std::string& title,
                        const std::string& what) {
    ReportTable t;
    t.file = file;
    t.title = title;
    t.about = what + " at each point of the time grid, over the runs still playing";
    t.onPage = false;
    t.columns = {SecondsColumn, RunsPlayingColumn};
    SpreadColumns(t.columns, "", what);
    for (const BalanceTables::SeriesPoint& p : list) {
        std::vector<std::string> row{N::Number(p.seconds), std::to_string(p.value.runs)};
        Append(row, SpreadCells(p.value));
        t.rows.push_back(row);
    }
    return t;
}

ReportTable FishermenTable(const std::vector<BalanceTables::FishermenPoint>& fishermen,
                           int fishermanLevels) {
    ReportTable t;
    t.file = "fishermen.csv";
    t.title = "Fishermen by level over time";
    t.about = "fishermen of each level at each point of the time grid, over the runs still playing";
    t.onPage = false;
    t.columns = {SecondsColumn, RunsPlayingColumn};
    // Headings count levels from 1 while the lists start at 0. Series gives each point exactly
    // this many spreads, so two levels make 2 + 6 = 8 columns and as many cells in every row.
    for (int level = 1; level <= fishermanLevels; ++level)
        SpreadColumns(t.columns, "level" + std::to_string(level) + "_",
                      "the fishermen of level " + std::to_string(level));
    for (const BalanceTables::FishermenPoint& p : fishermen) {
        std::vector<std::string> row{N::Number(p.seconds), std::to_string(p.runs)};
        for (const SeedSpread& s : p.byLevel) Append(row, SpreadCells(s));
        t.rows.push_back(row);
    }
    return t;
}

// Writes only the medians, two columns per kind in the order of purchaseKinds; the other
// percentiles are in the JSON.
ReportTable PurchasesOverTimeTable(const std::vector<BalanceTables::PurchasePoint>& points,
                                   const std::vector<BalanceTables::PurchaseKind>& purchaseKinds) {
    ReportTable t;
    t.file = "purchases-over-time.csv";
    t.title = "Purchases over time";
    t.about = "per kind, how many a run had bought by then and the price it paid last";
    t.onPage = false;
    t.columns = {SecondsColumn, RunsPlayingColumn};
    for (const BalanceTables::PurchaseKind& kind : purchaseKinds) {
        t.columns.push_back({kind.kind + "_count_median", "median count bought so far"});
        t.columns.push_back(
            {kind.kind + "_last_price_median",
             "median last price, over the runs that bought one so far (empty: none)"});
    }
    for (const BalanceTables::PurchasePoint& p : points) {
        std::vector<std::string> row{N::Number(p.seconds), std::to_string(p.runs)};
        for (std::size_t i = 0; i < p.countByKind.size(); ++i) {
            row.push_back(N::Number(p.countByKind[i].median));
            // An empty cell says that no run still playing had bought one yet; a 0 there would
            // read as a price.
            row.push_back(p.lastPriceByKind[i].runs ? N::Number(p.lastPriceByKind[i].median) : "");
        }
        t.rows.push_back(row);
    }
    return t;
}

// Writes each entry as recorded, including a step listed twice, of which MilestoneTable counts
// only the first. The two tables can thus differ in their number of entries.
ReportTable TutorialStepsRunsTable(const std::vector<RunRecord>& records) {
    ReportTable t;
    t.file = "tutorial-steps-runs.csv";
    t.title = "Tutorial steps, each run";
    t.about = "when each run reached each tutorial step";
    t.onPage = false;
    t.columns = {SeedColumn, {"step", "the tutorial step"}, SecondsColumn};
    for (const RunRecord& run : records)
        for (const TutorialStepTime& step : run.tutorialSteps)
            t.rows.push_back({std::to_string(run.seed), step.step, N::Number(step.seconds)});
    return t;
}

// The unmerged times behind the stage percentiles, by seed and then in the order the run recorded
// them, not sorted by level or time.
ReportTable StagesRunsTable(const std::vector<RunRecord>& records) {
    ReportTable t;
    t.file = "stages-runs.csv";
    t.title = "Stages, each run";
    t.about = "when each run cleared each stage";
    t.onPage = false;
    t.columns = {
        SeedColumn, {"level", "the level's index"}, {"stage_id", "the stage's ID"}, SecondsColumn};
    for (const RunRecord& run : records)
        for (const StageClearTime& stage : run.stages)
            t.rows.push_back({std::to_string(run.seed), std::to_string(stage.level),
                              std::to_string(stage.stageId), N::Number(stage.seconds)});
    return t;
}

ReportTable LevelsRunsTable(const std::vector<RunRecord>& records) {
    ReportTable t;
    t.file = "levels-runs.csv";
    t.title = "Levels, each run";
    t.about = "when each run cleared every stage of each level";
    t.onPage = false;
    t.columns = {SeedColumn, {"level", "the level's index"}, SecondsColumn};
    for (const RunRecord& run : records)
        for (const LevelClearTime& level : run.levels)
            t.rows.push_back(
                {std::to_string(run.seed), std::to_string(level.level), N::Number(level.seconds)});
    return t;
}

// Gives the samples at their own times, not moved to the grid, so a sample at 20.02 s appears as
// such here and under 20 in the series.
ReportTable SamplesRunsTable(const std::vector<RunRecord>& records, int fishermanLevels) {
    ReportTable t;
    t.file = "samples-runs.csv";
    t.title = "Samples, each run";
    t.about = "each run's economy at each of its samples";
    t.onPage = false;
    t.columns = {SeedColumn,
                 SecondsColumn,
                 {"money", "money held"},
                 {"income_per_second", "income per second"}};
    for (int level = 1; level <= fishermanLevels; ++level)
        t.columns.push_back({"fishermen_level" + std::to_string(level),
                             "fishermen of level " + std::to_string(level)});
    for (const RunRecord& run : records)
        for (const RunSample& sample : run.samples) {
            std::vector<std::string> row{std::to_string(run.seed), N::Number(sample.seconds),
                                         std::to_string(sample.money),
                                         N::Number(sample.incomePerSecond)};
            // Runs to the common number of levels and not to the length of this sample's list, so
            // each row fills all the columns; missing levels are written as 0.
            for (int level = 0; level < fishermanLevels; ++level) {
                const auto i = static_cast<std::size_t>(level);
                row.push_back(std::to_string(
                    i < sample.fishermenByLevel.size() ? sample.fishermenByLevel[i] : 0));
            }
            t.rows.push_back(row);
        }
    return t;
}

// Within a seed the rows are in time order, since the constructor sorted the purchases.
ReportTable PurchasesRunsTable(const std::vector<RunRecord>& records) {
    ReportTable t;
    t.file = "purchases-runs.csv";
    t.title = "Purchases, each run";
    t.about = "every purchase of every run";
    t.onPage = false;
    t.columns = {SeedColumn,
                 SecondsColumn,
                 {"kind", "fisherman, income, rod or lock"},
                 {"price", "the money paid"}};
    for (const RunRecord& run : records)
        for (const Purchase& purchase : run.purchases)
            t.rows.push_back({std::to_string(run.seed), N::Number(purchase.seconds), purchase.kind,
                              std::to_string(purchase.price)});
    return t;
}

}  // namespace

// Builds the tables anew on each call from the stored results and computes no statistics itself.
// The percentile tables come first and the per-run ones last; the file names must stay distinct,
// as each table has a file of its own.
std::vector<ReportTable> BalanceTables::Tables() const {
    return {
        SummaryTable(summary), RunsTable(perRun),
        MilestoneTable(tutorialSteps, MilestoneKind::TutorialStep, runCount, "tutorial-steps.csv",
                       "Time to each tutorial step", "reach each tutorial step"),
        MilestoneTable(stages, MilestoneKind::Stage, runCount, "stages.csv",
                       "Time to clear each stage", "clear each stage"),
        MilestoneTable(levels, MilestoneKind::Level, runCount, "levels.csv",
                       "Time to clear each level", "clear every stage of each level"),
        PurchasesTable(purchaseKinds),
        SeriesTable(money, "money.csv", "Money over time", "the money held"),
        SeriesTable(income, "income.csv", "Income per second over time", "the income per second"),
        FishermenTable(fishermen, fishermanLevels),
        PurchasesOverTimeTable(purchasesOverTime, purchaseKinds),
        // Each run's own figures.
        TutorialStepsRunsTable(records), StagesRunsTable(records), LevelsRunsTable(records),
        SamplesRunsTable(records, fishermanLevels), PurchasesRunsTable(records)};
}

}  // namespace sim
