// BalanceTables: the balance report's figures, worked out once from the runs' records and
// then written as CSV tables, as report.json and as the page. Times are game seconds.
// A milestone (a tutorial step, a stage, a level) is counted over the runs that reached
// it, and says how many did. Series over time sit on one grid, a step of the coarsest
// sampling apart; at each point they count the runs still playing then.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sim/ReportTable.h"
#include "app/sim/RunRecord.h"
#include "app/sim/SeedSpread.h"

namespace sim {

class BalanceTables {
public:
    // A tutorial step, a stage or a level, and when the runs that reached it got there.
    struct Milestone {
        std::string step;   // tutorial steps
        int level = 0;      // stages and levels
        int stageId = 0;    // stages
        std::string label;  // what a plot writes under it
        SeedSpread seconds;
    };
    struct SeriesPoint {
        double seconds = 0.0;
        SeedSpread value;
    };
    struct FishermenPoint {
        double seconds = 0.0;
        int runs = 0;
        std::vector<SeedSpread> byLevel;  // index 0 = level 1
    };
    struct PurchaseKind {
        std::string kind;
        int bought = 0;          // over every run
        SeedSpread countPerRun;  // over every run, a run that bought none counts 0
        SeedSpread price;        // over every purchase of the kind
    };
    struct PurchasePoint {
        double seconds = 0.0;
        int runs = 0;
        std::vector<SeedSpread> countByKind;      // bought so far, per run playing
        std::vector<SeedSpread> lastPriceByKind;  // over the runs that bought one so far
    };
    struct RunSummary {
        unsigned seed = 0;
        double gameSeconds = 0.0;
        bool finished = false;
        std::string stopReason;
        double waitingForMoneySeconds = 0.0;
        double waitingShare = 0.0;  // of the game time
        int purchases = 0;
        int brokenInvariants = 0;
    };

    explicit BalanceTables(const std::vector<RunRecord>& runs);

    // Nothing in the records the report cannot stand on (a sampling step that is not a
    // positive number, a seed twice); empty when they are sound.
    static std::string Problem(const std::vector<RunRecord>& runs);

    int runCount = 0;
    int finishedCount = 0;
    double gridSeconds = 0.0;
    int fishermanLevels = 0;
    std::vector<RunSummary> perRun;
    std::vector<std::pair<std::string, SeedSpread>> summary;  // measure, spread
    std::vector<Milestone> tutorialSteps;
    std::vector<Milestone> stages;
    std::vector<Milestone> levels;
    std::vector<SeriesPoint> money;
    std::vector<SeriesPoint> income;
    std::vector<FishermenPoint> fishermen;
    std::vector<PurchaseKind> purchaseKinds;
    std::vector<PurchasePoint> purchasesOverTime;

    nlohmann::ordered_json Json() const;
    // Every table, in the order the page shows them.
    std::vector<ReportTable> Tables() const;

private:
    void Milestones(const std::vector<RunRecord>& runs);
    void Series(const std::vector<RunRecord>& runs);
    void Purchases(const std::vector<RunRecord>& runs);

    std::vector<RunRecord> records;  // sorted by seed, samples and purchases by time
};

}  // namespace sim
