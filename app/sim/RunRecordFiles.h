// RunRecordFiles: a report folder's run files, `run-<seed>.json`, one RunRecord each. The
// bot writes one per seed as it finishes; making a report from a folder reads them all
// back. A file that is not a run record stops the read with its name and what is wrong,
// so a report is never made from part of the runs without saying so.
#pragma once

#include <string>
#include <vector>

#include "app/sim/RunRecord.h"

namespace sim {

class RunRecordFiles {
public:
    static std::string FileName(unsigned seed);  // "run-7.json"
    // The seed a run file's name gives; false for a name that is not run-<seed>.json.
    static bool SeedOf(const std::string& fileName, unsigned& seed);
};

// Reads every run-*.json in `dir` into `runs`, ordered by seed. 0 when all were read;
// otherwise non-zero, `message` says which file and why, and `runs` is left empty.
int ReadRunRecords(const std::string& dir, std::vector<RunRecord>& runs, std::string& message);

// Writes `run` as `dir`/run-<seed>.json, whole or not at all. 0 when written.
int WriteRunRecord(const RunRecord& run, const std::string& dir, std::string& message);

}  // namespace sim
