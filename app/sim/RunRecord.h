// RunRecord: what one bot run saw, in game seconds, and its JSON form. The bot fills it as it
// plays; the balance report reads one per seed and aggregates them. The JSON names are the
// file format of `run-<seed>.json` in a report folder: tools read them, so keep them stable.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sim {

// A tutorial step reached (the step's name as TutorialState spells it).
struct TutorialStepTime {
    std::string step;
    double seconds = 0.0;
};

// A stage whose targets were all met.
struct StageClearTime {
    int level = 0;
    int stageId = 0;
    double seconds = 0.0;
};

// Every stage of a level clear.
struct LevelClearTime {
    int level = 0;
    double seconds = 0.0;
};

// A sample of the economy, taken every `sampleSeconds` of game time.
struct RunSample {
    double seconds = 0.0;
    long long money = 0;
    double incomePerSecond = 0.0;
    std::vector<int> fishermenByLevel;  // index 0 = level 1
};

// One thing bought: "fisherman", "income", "rod", "lock".
struct Purchase {
    double seconds = 0.0;
    std::string kind;
    long long price = 0;
};

// An invariant that broke: the frame, its name and what the checker saw.
struct BrokenInvariant {
    long frame = 0;
    std::string invariant;
    std::string detail;
};

struct RunRecord {
    unsigned seed = 0;
    double sampleSeconds = 10.0;
    double gameSeconds = 0.0;  // game time played
    bool finished = false;     // the last stage of the last level was cleared
    std::string stopReason;    // "finished", "minutes", "cap", "invariant", "soak", "stopped"
    double waitingForMoneySeconds = 0.0;  // nothing affordable and nothing else to do
    std::vector<TutorialStepTime> tutorialSteps;
    std::vector<StageClearTime> stages;
    std::vector<LevelClearTime> levels;
    std::vector<RunSample> samples;
    std::vector<Purchase> purchases;
    std::vector<BrokenInvariant> brokenInvariants;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TutorialStepTime, step, seconds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(StageClearTime, level, stageId, seconds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LevelClearTime, level, seconds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(RunSample, seconds, money, incomePerSecond, fishermenByLevel)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Purchase, seconds, kind, price)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BrokenInvariant, frame, invariant, detail)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(RunRecord, seed, sampleSeconds, gameSeconds, finished,
                                   stopReason, waitingForMoneySeconds, tutorialSteps, stages,
                                   levels, samples, purchases, brokenInvariants)

}  // namespace sim
