// BalanceReport: writes a report folder from the runs of a bot session. The tables go out
// as CSV (one file each, described by their '#' lines), then report.json; the plotting
// script draws the SVG plots and their PNG pictures from the CSV; the page, index.html,
// comes last, and only when every plot is there. So report.json present means the tables
// and the JSON are whole, and index.html present means the whole report is. An earlier
// report's page and plots are removed first, so they never stand beside new tables, and a
// call that fails leaves no page behind.
#pragma once

#include <string>
#include <vector>

#include "app/sim/RunRecord.h"

namespace sim {

class BalanceTables;

struct BalanceReportOptions {
    // The plotting script; empty: $ANGLERS_BALANCE_PLOTS, else scripts/balance-plots of the
    // source tree the running executable's build dir was configured from.
    std::string plotScript;
};

class BalanceReport {
public:
    enum Result { Written = 0, BadRuns = 1, CannotWrite = 2, NoPlots = 3 };
    // The plots the script makes and the page shows, in the page's order.
    static const std::vector<std::string>& PlotFiles();
    // The same plots as PNG pictures, for documents that take no SVG; the page links them.
    static const std::vector<std::string>& PlotPictureFiles();
    static std::string FindPlotScript();
    static std::string Page(const BalanceTables& tables);
};

// 0 when the whole report is written; otherwise a BalanceReport::Result and `message`
// saying what is missing and why. On success `message` names the page.
int WriteBalanceReport(const std::vector<RunRecord>& runs, const std::string& dir,
                       std::string& message, const BalanceReportOptions& options = {});

// The report of the run files (run-<seed>.json) already in `dir`, written beside them: what
// a front end's "report from a folder" does. A broken run file is BadRuns, named.
int WriteBalanceReportFromRunFiles(const std::string& dir, std::string& message,
                                   const BalanceReportOptions& options = {});

}  // namespace sim
