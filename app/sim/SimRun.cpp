// SimRun: set-up and tear-down of a game, the decision loop, the record and the soak
// measurements.
#include "app/sim/SimRun.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "app/ContentLocation.h"
#include "app/ControlInterface.h"
#include "app/SteppedGame.h"
#include "app/StopSignals.h"
#include "app/sim/AllocationCount.h"
#include "app/sim/Bot.h"
#include "app/sim/InvariantChecker.h"
#include "game/model/ContentRules.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentReport.h"
#include "platform/render/Screen.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Time.h"
#include "shell/SaveStorage.h"
#include "shell/ShellTypes.h"
#include "shell/Singleton.h"

namespace sim {

namespace {

namespace fs = std::filesystem;
using Json = ControlInterface::Json;

// Indexed by the state's tutorialState. Recorder::Observe accepts 0 to 5 and takes 5 as the end of
// the tutorial, so a change in the number of names needs both of those numbers changed too.
constexpr const char* TutorialSteps[] = {"AddHuman", "PutHuman", "TwoAddHuman",
                                         "Merge",    "Unlock",   "Finish"};
// A level whose stages are all clear and that offers no next level for this long is the
// last one (when the state does not say so itself).
constexpr double LastLevelWait = 5.0;
// Frames stepped after a tap's release. It is also the shortest spacing LimitsFor allows between
// world taps, so one tap's frames are over before the next is due.
constexpr int TapFrames = 2;
constexpr double SoakSampleSeconds = 3600.0;
// Frames the finger rests at the target before it lifts.
constexpr int DragHoldFrames = 10;

// The second number in statm is the resident size in pages: with 4096-byte pages, 1000 pages give
// 4000 KB. An unreadable file leaves 0, which SoakMeter::Finish treats as having no starting
// figure.
long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Linux gives ru_maxrss in kilobytes. It is the high-water mark of the whole process, so earlier
// runs in the same process count towards it.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The data folder for the run and its removal at the end.
class DataFolder {
public:
    // Picks one of three stores: memory, the folder from the options, or a fresh temporary folder.
    // On failure the reason is in `error`, and the destructor still clears away what had been made
    // by then.
    bool Prepare(const SimOptions& options, std::string& error) {
        if (options.memoryStore) {
            PreferenceStore::SetCurrent(std::make_unique<MemoryPreferenceStore>());
            return true;
        }
        fs::path folder = options.dataDir;
        if (folder.empty()) {
            // mkdtemp writes the real name over the X's in place, so it needs a writable string,
            // and `pattern` holds the created folder's path afterwards.
            std::string pattern = (fs::temp_directory_path() / "anglers-sim-XXXXXX").string();
            if (!mkdtemp(pattern.data())) {
                error = "could not make a temporary data folder in " +
                        fs::temp_directory_path().string();
                return false;
            }
            folder = pattern;
            // Noted before Install, so the folder is removed even when Install fails. A folder
            // named in the options is not noted here and therefore stays after the run.
            temporary = folder;
        }
        auto installed = SaveStorage::Install(folder);
        if (!installed.Ok()) {
            error = installed.error;
            return false;
        }
        installed_ = true;
        return true;
    }
    // The order matters: the storage is uninstalled and the current store replaced before the
    // folder is deleted. The error_code form of remove_all reports a failed deletion without
    // throwing, which a destructor must not do.
    ~DataFolder() {
        if (installed_) SaveStorage::Uninstall();
        PreferenceStore::SetCurrent(std::make_unique<MemoryPreferenceStore>());
        std::error_code ignored;
        if (!temporary.empty()) fs::remove_all(temporary, ignored);
    }

private:
    fs::path temporary;
    bool installed_ = false;
};

// Plays a gesture as touches of finger 0; returns the frames it took.
int PlayGesture(ControlInterface& control, const Gesture& g, double width, double height) {
    // Both edges count as inside: on a screen 1080 wide, an x of 1100 becomes 1080 and one of -5
    // becomes 0.
    auto clampX = [&](double x) { return std::clamp(x, 0.0, width); };
    auto clampY = [&](double y) { return std::clamp(y, 0.0, height); };
    auto touch = [&](const char* phase, double x, double y) {
        const Json answer = control.HandleCommand({{"cmd", "touch"},
                                                   {"phase", phase},
                                                   {"finger", 0},
                                                   {"x", clampX(x)},
                                                   {"y", clampY(y)}});
        return !answer.contains("error");
    };
    auto step = [&](int frames) { control.HandleCommand({{"cmd", "step"}, {"frames", frames}}); };
    // A refused press ends the gesture before a frame is stepped, so the caller has nothing to
    // take off its count.
    if (!touch("began", g.x, g.y)) return 0;
    if (g.kind == Gesture::Kind::Tap) {
        // Press and release are both sent before the game steps, unlike a drag, which has frames
        // between its touches.
        touch("ended", g.x, g.y);
        step(TapFrames);
        return TapFrames;
    }
    // The press gets a frame of its own before the finger moves. With the hold of 10 and the frame
    // after release, a drag takes 1 + 10 + 1 = 12 frames.
    step(1);
    touch("moved", g.toX, g.toY);
    step(DragHoldFrames);
    touch("ended", g.toX, g.toY);
    step(1);
    return DragHoldFrames + 2;
}

// Notes what the record wants from each state it is shown.
class Recorder {
public:
    explicit Recorder(RunRecord& record) : record(record) {}

    // Call this once per look and before Finished, which relies on the levelClear and clearSince
    // set here. A state without stages is passed over and leaves the earlier notes as they were.
    void Observe(const Json& state) {
        if (!state.contains("stages")) return;
        const double now = state["time"].get<double>();
        const int level = state["level"].get<int>();
        const int step = state["tutorialState"].get<int>();
        // A step is noted when it differs from the last one noted, so steps passed between two
        // looks are absent: 0, 0, 1, 3 gives AddHuman, PutHuman, Merge. After step 5 nothing more
        // is noted, even if the number changes again.
        if (step != lastStep && step >= 0 && step < 6 && !tutorialDone) {
            record.tutorialSteps.push_back({TutorialSteps[step], now});
            lastStep = step;
            tutorialDone = step == 5;
        }
        // Stage IDs belong to one level each; the record's level index moves on before the
        // next level's stages are shown, so a stage's level is the one it was first seen in.
        bool allClear = !state["stages"].empty();
        int stagesLevel = level;
        for (const Json& stage : state["stages"]) {
            const int id = stage["id"].get<int>();
            // emplace keeps the value already there, so a stage first seen at level 0 still counts
            // as level 0 when the state's level has become 1.
            stagesLevel = levelOfStage.emplace(id, level).first->second;
            if (stage["isClear"] == true) {
                // The insert succeeds once per stage ID, so a stage that stays clear over many
                // looks is recorded with the time it was first seen clear.
                if (clearedStages.insert(id).second)
                    record.stages.push_back({stagesLevel, id, now});
            } else {
                allClear = false;
            }
        }
        if (allClear && clearedLevels.insert(stagesLevel).second)
            record.levels.push_back({stagesLevel, now});
        levelClear = allClear;
        // The clock starts when a different level is found clear and is not restarted while that
        // level stays clear. Finished measures LastLevelWait from here.
        if (allClear && stagesLevel != clearLevel) {
            clearLevel = stagesLevel;
            clearSince = now;
        }
        NotePurchases(state, now, level);
        // At most one sample per look. The next time moves on by a fixed interval, not from `now`,
        // so late looks cause no drift: with 60 s between samples, a look at 61 s still leaves the
        // next due at 120 s.
        if (now >= nextSample) {
            RunSample sample;
            sample.seconds = now;
            sample.money = state["money"].get<long long>();
            sample.incomePerSecond = state["incomePerSecond"].get<double>();
            for (const Json& f : state["fishermen"]) {
                const int l = f["level"].get<int>();
                // Level l is counted at index l - 1, so a level below 1 has no slot. The list
                // grows to the highest level met: fishermen of levels 1, 1 and 3 give 2, 0, 1.
                if (l < 1) continue;
                if (static_cast<int>(sample.fishermenByLevel.size()) < l)
                    sample.fishermenByLevel.resize(static_cast<std::size_t>(l), 0);
                ++sample.fishermenByLevel[static_cast<std::size_t>(l - 1)];
            }
            record.samples.push_back(std::move(sample));
            nextSample += record.sampleSeconds;
        }
    }

    // The last stage of the last level is clear.
    bool Finished(const Json& state) const {
        // Levels count from 0: with a levelCount of 5, level 4 is the last, since 4 + 1 >= 5. A
        // state without gameCleared and levelCount is judged by the Next button and the wait
        // further down.
        if (!levelClear || !state.contains("ui")) return false;
        // gameCleared says the level is clear; the game is over only on its last level.
        if (state.contains("gameCleared") && state.contains("levelCount"))
            return state["gameCleared"] == true &&
                   state["level"].get<int>() + 1 >= state["levelCount"].get<int>();
        // A visible Next button means another level follows, however long the current one has been
        // clear.
        for (const Json& widget : state["ui"])
            if (widget["path"] == "Hud/GameClear/Card/Next" && widget["visible"] == true)
                return false;
        return state["time"].get<double>() - clearSince >= LastLevelWait;
    }

private:
    // Purchases are inferred by comparing this look with the one before. The first look has
    // nothing to compare with and merely stores its values.
    void NotePurchases(const Json& state, double now, int level) {
        const Json& counts = state["counts"];
        if (havePrevious) {
            auto bought = [&](const char* count, const char* price, const char* kind) {
                const long long made =
                    counts[count].get<long long>() - previousCounts[count].get<long long>();
                // The price comes from the previous look, before the purchase changed it, and is
                // shared by purchases made between the same two looks: humanLevel going from 3 to
                // 5 at a price of 40 records two at 40. A price that is not a number is recorded
                // as 0, and a counter that fell adds nothing.
                for (long long i = 0; i < made; ++i)
                    record.purchases.push_back({now, kind,
                                                previousPrices[price].is_number()
                                                    ? previousPrices[price].get<long long>()
                                                    : 0});
            };
            bought("humanLevel", "AddCharacter", "fisherman");
            bought("incomeLevel", "Incomeup", "income");
            bought("rodLevel", "RodEnhance", "rod");
            // lockPrices still holds the previous look's spots. After a level change, an open spot
            // of the new level could match an old ID and pass for a purchase.
            if (level == previousLevel)
                for (const Json& spot : state["spots"]) {
                    const int id = spot["id"].get<int>();
                    auto it = lockPrices.find(id);
                    if (spot["locked"] == false && it != lockPrices.end())
                        record.purchases.push_back({now, "lock", it->second});
                }
        }
        // Rebuilt after the comparison above, which needs the old prices. Spots that are open or
        // have no numeric price drop out, so an unlocking is recorded once.
        lockPrices.clear();
        for (const Json& spot : state["spots"])
            if (spot["locked"] == true && spot["price"].is_number())
                lockPrices[spot["id"].get<int>()] = spot["price"].get<long long>();
        previousCounts = counts;
        previousPrices = state["prices"];
        previousLevel = level;
        havePrevious = true;
    }

    RunRecord& record;
    int lastStep = -1;
    bool tutorialDone = false;
    std::map<int, int> levelOfStage;
    std::set<int> clearedStages;
    std::set<int> clearedLevels;
    bool levelClear = false;
    int clearLevel = -1;
    double clearSince = 0;
    // Zero makes the first state with stages give a sample at once.
    double nextSample = 0;
    bool havePrevious = false;
    Json previousCounts, previousPrices;
    int previousLevel = -1;
    std::map<int, long long> lockPrices;
};

// How long a run may go on, from the options.
struct RunLimits {
    double seconds = 0;
    long frames = 0;
    long tapEvery = 0;  // frames from one world tap to the next; 0: no taps
};

// An asked length wins over the cap. The frame bound is twice the frames of that time at 60 per
// second, plus 6000: 10 minutes give 600 * 60 * 2 + 6000 = 78000. Limiting it to 1e15 before the
// cast keeps a huge length within a long.
RunLimits LimitsFor(const SimOptions& options) {
    RunLimits limits;
    // A soak plays on past the cap, to its catches, unless a length is asked for.
    limits.seconds = options.minutes                            ? *options.minutes * 60.0
                     : options.soakCatches && !options.capGiven ? 1e12
                                                                : options.capMinutes * 60.0;
    // Frames pass while the time stands (a panel open): a bound on those too.
    limits.frames = static_cast<long>(std::min(limits.seconds * 60.0 * 2 + 6000, 1e15));
    // At 4 taps per second this is 60 / 4 = 15 frames. At 50 it would round to 1 and is raised to
    // TapFrames.
    limits.tapEvery = options.tapsPerSecond > 0
                          ? std::max<long>(TapFrames, std::lround(60.0 / options.tapsPerSecond))
                          : 0;
    return limits;
}

// A soak's measurements: memory at the first tenth of the catches and at the end, and the
// allocations of the frames stepped after that first tenth, less the step command's own
// and the checker's.
class SoakMeter {
public:
    // Without soakCatches the target is 0 and On() is false; the meter then serves the loop as a
    // plain way to step.
    SoakMeter(const SimOptions& options, SoakFigures& figures)
        : figures(figures), target(options.soakCatches.value_or(0)) {
        figures.allocationsCounted = AllocationCount::Counted();
    }

    bool On() const { return target > 0; }

    // What a step command costs by itself, to leave out of the frames' figure.
    void MeasureStepOverhead(ControlInterface& control) {
        // A step of zero frames runs the command without advancing the game, so what it allocates
        // is the command's own cost.
        const std::uint64_t before = AllocationCount::Now();
        control.HandleCommand({{"cmd", "step"}, {"frames", 0}});
        stepOverhead = AllocationCount::Now() - before;
    }

    // Takes the first tenth's memory when the catches get there; true when all are made.
    bool Done(long long caught) {
        // The division is whole: a target of 1000 marks the tenth at 100 catches, and one below 10
        // marks it at the first look. Setting the flag also starts the allocation count in Step.
        if (!firstTenthTaken && caught >= target / 10) {
            firstTenthTaken = true;
            figures.firstTenthKilobytes = ResidentKilobytes();
        }
        return caught >= target;
    }

    void Step(ControlInterface& control, const InvariantChecker* checker, long frames) {
        const std::uint64_t before = AllocationCount::Now();
        const std::uint64_t checkerBefore = checker ? checker->OwnAllocations() : 0;
        control.HandleCommand({{"cmd", "step"}, {"frames", frames}});
        // Earlier frames are stepped but left out of the figure. The flag is set by Done, which
        // runs in soaks, and Play makes a checker for those, so the pointer can be used below
        // without a test.
        if (!firstTenthTaken) return;
        const std::uint64_t made = AllocationCount::Now() - before;
        const std::uint64_t checkers = checker->OwnAllocations() - checkerBefore;
        // The counts are unsigned, so the deduction is held to what was made: 5 allocations
        // against 8 to leave out give 0 instead of wrapping to a huge number.
        quietAllocations += made - std::min(made, stepOverhead + checkers);
        quietFrames += frames;
    }

    // Needs the frames and wall time already in `out`, and the game and checker still alive.
    // Growth compares the end with the first tenth: 200000 KB rising to 210000 KB is 5 percent.
    void Finish(const RunOutcome& out, const InvariantChecker& checker) {
        figures.catches = checker.Catches();
        figures.frames = out.frames;
        figures.wallSeconds = out.wallSeconds;
        figures.framesPerWallSecond = out.wallSeconds > 0 ? out.frames / out.wallSeconds : 0;
        figures.lastTenthKilobytes = ResidentKilobytes();
        // The two memory sources are read separately, so taking the largest keeps the peak from
        // falling below either sample.
        figures.peakKilobytes =
            std::max({PeakKilobytes(), figures.firstTenthKilobytes, figures.lastTenthKilobytes});
        figures.growthPercent =
            figures.firstTenthKilobytes > 0
                ? 100.0 * (figures.lastTenthKilobytes - figures.firstTenthKilobytes) /
                      static_cast<double>(figures.firstTenthKilobytes)
                : 0;
        figures.allocationsPerFrame =
            quietFrames > 0 ? static_cast<double>(quietAllocations) / quietFrames : 0;
        figures.peakSceneObjects = checker.PeakSceneObjects();
    }

private:
    SoakFigures& figures;
    const long long target;
    std::uint64_t stepOverhead = 0;
    std::uint64_t quietAllocations = 0;
    long quietFrames = 0;
    bool firstTenthTaken = false;
};

// The booted game and what watches it. Going, it clears the engine's globals, so the next
// run in this process starts from nothing.
struct RunningGame {
    std::unique_ptr<SteppedGame> game;
    std::unique_ptr<InvariantChecker> checker;
    ~RunningGame() {
        // The checker was built on the game and goes first; the globals are reset once the game is
        // gone.
        checker.reset();
        game.reset();
        Singleton::Reset();
        AssetDatabase::Reset();
        Screen::Reset();
        Time::Reset();
    }
};

// The decision loop: look at the state, stop or let the bot decide, play its gesture, step
// the frames until the next look.
class DecisionLoop {
public:
    // Make this after Boot: the screen size is read once, here, and bounds the later gestures. The
    // other objects are held by reference and must outlive the loop. With no act to carry out,
    // `sabotaged` starts true, so SabotageWhenDue does nothing.
    DecisionLoop(const SimOptions& options, const SimRun::Sabotage& sabotage, RunningGame& running,
                 ControlInterface& control, RunOutcome& out)
        : options(options),
          sabotage(sabotage),
          running(running),
          control(control),
          out(out),
          record(out.record),
          bot(Tuning(options)),
          recorder(out.record),
          limits(LimitsFor(options)),
          width(Screen::width),
          height(Screen::height),
          sabotaged(!sabotage.act),
          soak(options, out.soak) {
        if (soak.On()) soak.MeasureStepOverhead(control);
    }

    void Run() {
        // Observe comes before Stops, which asks the recorder about this same state, and
        // gameSeconds is set before a possible end. Sabotage follows Stops, so its effect is
        // judged at a later look. The look that ends the run counts as a decision but adds no
        // decision time.
        for (;;) {
            const auto lookStart = std::chrono::steady_clock::now();
            ++out.decisions;
            const Json state = control.State();
            recorder.Observe(state);
            record.gameSeconds = control.GameTime();
            if (Stops(state)) break;
            SabotageWhenDue();
            const Bot::Decision decision = bot.Decide(state);
            out.decisionWallSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - lookStart).count();
            PlayDecision(decision, state);
        }
    }

    SoakMeter& Soak() { return soak; }

private:
    static BotTuning Tuning(const SimOptions& options) {
        BotTuning tuning;
        tuning.paybackSeconds = options.paybackSeconds;
        tuning.tapsPerSecond = options.tapsPerSecond;
        return tuning;
    }

    // Whether the run ends at this state, with the reason in the record.
    bool Stops(const Json& state) {
        // Checked first, so a broken invariant is the reason given even when the run would also
        // have ended here for another one. The checker is null when neither checks nor a soak were
        // asked for.
        InvariantChecker* checker = running.checker.get();
        if (checker && checker->Broken()) {
            record.stopReason = "invariant";
            record.brokenInvariants = checker->Breaks();
            out.status = SimRun::InvariantBroken;
            return true;
        }
        if (soak.On()) {
            // A soak does not look at stopWhenFinished: it goes on after the last level is clear
            // until its catches are made or a limit below is met.
            if (soak.Done(checker->Catches())) {
                record.stopReason = "soak";
                return true;
            }
        } else if (options.stopWhenFinished && recorder.Finished(state)) {
            record.finished = true;
            record.stopReason = "finished";
            return true;
        }
        if (control.GameTime() >= limits.seconds) {
            record.stopReason = options.minutes ? "minutes" : "cap";
            return true;
        }
        // A stop request ends the loop in the ordinary way, so Play still saves the game and fills
        // in the outcome.
        if (StopSignals::Requested()) {
            record.stopReason = "stopped";
            out.status = SimRun::Stopped;
            return true;
        }
        if (control.Frame() >= limits.frames) {
            record.stopReason = "cap";
            return true;
        }
        return false;
    }

    void SabotageWhenDue() {
        // If the time has come but Main() is still null, the next decision tries again. The flag
        // then keeps the act to one time.
        if (sabotaged || control.GameTime() < sabotage.atSeconds || !running.game->Main()) return;
        sabotage.act(*running.game->Main());
        sabotaged = true;
    }

    // The bot's gesture, then the frames up to the next decision.
    void PlayDecision(const Bot::Decision& decision, const Json& state) {
        int used = 0;
        if (options.log && decision.action) {
            const Gesture& g = *decision.action;
            std::fprintf(stderr, "%9.2f s  %-18s at %4.0f %4.0f  money %lld\n", control.GameTime(),
                         g.what.c_str(), g.x, g.y, state["money"].get<long long>());
        }
        if (decision.action) used += PlayGesture(control, *decision.action, width, height);
        // The longer of the two waits wins: looking again in 0.5 s is 30 frames, which beats a
        // decideEveryFrames of 12. Part frames are dropped.
        const int next =
            std::max(options.decideEveryFrames, static_cast<int>(decision.lookAgainSeconds * 60.0));
        // Counted in game time: 30 frames at a timeScale of 2 add 1 second, and a timeScale of 0
        // adds none.
        if (decision.waitingForMoney)
            record.waitingForMoneySeconds +=
                static_cast<double>(next) / 60.0 * state["timeScale"].get<double>();
        // The gesture's frames come out of the wait: 30 less a 12-frame drag leaves 18. A gesture
        // longer than the wait leaves 0.
        StepFrames(decision, std::max(0, next - used));
    }

    // The frames up to the next decision, with the world taps among them.
    void StepFrames(const Bot::Decision& decision, int rest) {
        // With 30 frames to go, a tap every 15 and one due now: tap 2, step 13, tap 2, step 13. A
        // tap begun with one frame left takes `rest` to -1, which also ends the loop.
        while (rest > 0) {
            if (decision.worldTap && control.Frame() >= nextTap) {
                rest -= PlayGesture(control, *decision.worldTap, width, height);
                // Counted from the tap's start: the frame number has already moved on by
                // TapFrames, so these are taken off again.
                nextTap = control.Frame() + limits.tapEvery - TapFrames;
                continue;
            }
            // A due tap was handled above, so nextTap lies ahead and this is at least one frame.
            const long frames =
                decision.worldTap ? std::min<long>(rest, nextTap - control.Frame()) : rest;
            // Stepping through the meter brings these frames into a soak's allocation figure;
            // those stepped inside PlayGesture stay out of it.
            soak.Step(control, running.checker.get(), frames);
            rest -= static_cast<int>(frames);
        }
    }

    const SimOptions& options;
    const SimRun::Sabotage& sabotage;
    RunningGame& running;
    ControlInterface& control;
    RunOutcome& out;
    RunRecord& record;
    Bot bot;
    Recorder recorder;
    const RunLimits limits;
    const double width, height;
    bool sabotaged;
    // Kept from one decision to the next, so the tap rhythm does not start over at each look. Zero
    // makes the first world tap due at once.
    long nextTap = 0;
    SoakMeter soak;
};

// The content the run plays, checked; a message and false when it is not sound.
bool CheckedContent(const SimOptions& options, RunOutcome& out) {
    const std::string content =
        options.contentDir.empty() ? ContentLocation::Default() : options.contentDir;
    const ContentReport report = CheckContent(content);
    if (report.Empty()) return true;
    std::ostringstream problems;
    report.Print(problems);
    out.status = SimRun::ContentError;
    out.message =
        problems.str() + std::to_string(report.Count()) + " content problem(s) in " + content;
    return false;
}

bool Boot(const SimOptions& options, RunningGame& running, RunOutcome& out) {
    // Stored in `running` before it boots, so a game that fails to boot is torn down with the
    // globals as well.
    running.game = std::make_unique<SteppedGame>(SteppedGame::Options{options.seed});
    std::string error;
    if (!running.game->Boot(error)) {
        // A failure with Main() present is reported as a start error, and one without it as a
        // content error.
        out.status = running.game->Main() ? SimRun::StartError : SimRun::ContentError;
        out.message = error;
        return false;
    }
    return true;
}

}  // namespace

RunOutcome SimRun::Play(const SimOptions& options) {
    return Play(options, Sabotage{});
}

RunOutcome SimRun::Play(const SimOptions& options, const Sabotage& sabotage) {
    RunOutcome out;
    out.record.seed = options.seed;
    // A soak's days of play would make the record's samples the process's growth.
    if (options.soakCatches) out.record.sampleSeconds = SoakSampleSeconds;
    const auto wallStart = std::chrono::steady_clock::now();

    RegisterAllTypes();
    // Clears what earlier work in this process may have left in the globals, before the content
    // check and the boot.
    Singleton::Reset();
    Time::Reset();
    AssetDatabase::Reset();
    // Done before the data folder is prepared, so unsound content leaves no folder behind.
    if (!CheckedContent(options, out)) return out;
    // Declared before `running` and so destroyed after it: the game is gone before its storage is
    // uninstalled and the folder removed. The early returns below rely on the same order.
    DataFolder folder;
    if (!folder.Prepare(options, out.message)) {
        out.status = StartError;
        return out;
    }
    RunningGame running;
    if (!Boot(options, running, out)) return out;
    ControlInterface control(*running.game);
    // A soak needs the checker even with the checks switched off, because its catches and peak
    // scene objects are read from it.
    if (options.checkInvariants || options.soakCatches)
        running.checker = std::make_unique<InvariantChecker>(*running.game);

    DecisionLoop loop(options, sabotage, running, control, out);
    loop.Run();
    // Reached for each stop reason, broken invariants included, while the game and its store are
    // still in place.
    control.Save();
    PreferenceStore::Current().Flush();

    // Set before SoakMeter::Finish, which reads them. The wall time began before the content check
    // and boot, so frames per wall second include that set-up.
    out.frames = control.Frame();
    out.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (loop.Soak().On()) loop.Soak().Finish(out, *running.checker);
    return out;
}

}  // namespace sim
