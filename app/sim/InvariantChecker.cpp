// InvariantChecker: one pass over the game's structures a frame, with no allocation but
// when a save is read back. The events ring and the per-stage counts are fixed arrays.
#include "app/sim/InvariantChecker.h"

#include <algorithm>
#include <climits>

#include "app/SteppedGame.h"
#include "app/sim/AllocationCount.h"
#include "framework/EntityManager.h"
#include "framework/GameEvent.h"
#include "framework/MasterSystem.h"
#include "game/model/CharacterComponent.h"
#include "game/model/CharacterGroup.h"
#include "game/model/FishingSpotComponent.h"
#include "game/model/FishingSpotGroup.h"
#include "game/model/GameStat.h"
#include "game/model/Level.h"
#include "game/model/Stage.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"
#include "shell/GameMain.h"
#include "shell/Singleton.h"

namespace sim {

namespace {

// Bounds the history in a break's report: at most the last 12 events are named.
constexpr std::size_t EventRing = 12;
// Attach records no stage past the 16th, so CheckTargets looks only at those recorded.
constexpr std::size_t MaxStages = 16;

struct EventNote {
    long frame = 0;
    // Only the pointer is kept, so a name must outlive the ring; the callers pass string literals.
    const char* name = nullptr;
};

}  // namespace

// Held jointly by the checker and the frame hook, because the hook and the handlers that captured
// this address can run after the checker is gone.
struct InvariantChecker::Impl {
    SteppedGame* game = nullptr;
    Limits limits;
    // Checks begun, including those that found the game reloading; it stands still after the first
    // break.
    long frame = 0;
    long long catches = 0;
    long savesChecked = 0;
    std::size_t peakObjects = 0;
    std::uint64_t ownAllocations = 0;
    // Holds at most one entry: each check stops at its first break, and Check does nothing once
    // there is one.
    std::vector<BrokenInvariant> breaks;

    // The game the checks are attached to; a reload brings a new one.
    GameMain* attached = nullptr;
    // Compared along with the game's address, so a new level inside the same GameMain also takes
    // fresh baselines.
    const Level* attachedLevel = nullptr;
    // The save count last seen; a different count means a record was written since.
    unsigned long saves = 0;
    std::array<EventNote, EventRing> events{};
    // Counts every event noted and never wraps; the slot is this modulo EventRing.
    std::size_t nextEvent = 0;
    // A stage's count when attached and the catches seen there since. The stage is not owned, so
    // the entry holds only until the next Attach.
    struct StageCount {
        const Stage* stage = nullptr;
        long long countedAtStart = 0;
        long long caught = 0;
    };
    std::array<StageCount, MaxStages> stages{};
    std::size_t stageCount = 0;
    std::vector<const CharacterComponent*> seen;  // reused: its capacity stays

    void Note(const char* name) {
        events[nextEvent % EventRing] = {frame, name};
        ++nextEvent;
    }

    static long long Counted(const Stage& stage) {
        long long n = 0;
        for (const StageFishData& fish : stage.stageFishDatas) n += fish.currentNumbers;
        return n;
    }

    // Takes the baselines the later checks compare with, then listens to the game's events. A
    // stage whose targets already stand at 7 starts with countedAtStart 7 and caught 0, so only
    // fish counted from here on need a catch to account for them.
    void Attach(GameMain& main) {
        attached = &main;
        attachedLevel = main.gameStat.currentLevel;
        // Saves made before this point are not read back; only a later change of the count sets
        // off CheckSave.
        saves = Singleton::SaveCount();
        stageCount = 0;
        const GameStat& stat = main.gameStat;
        if (stat.currentLevel)
            for (const Stage* stage : stat.currentLevel->stages)
                if (stage && stageCount < MaxStages)
                    stages[stageCount++] = {stage, Counted(*stage), 0};
        Corvel::GameEvent& e = *main.masterSystem->gameEvent;
        e.onCaughtFish.Subscribe(this, [this](GetFishEffectComponent*, Stage* stage) {
            // This total runs on across reloads, while the stages' own counts start again at each
            // Attach.
            ++catches;
            for (std::size_t i = 0; i < stageCount; ++i)
                if (stages[i].stage == stage) ++stages[i].caught;
            Note("fish caught");
        });
        e.onCharacterMerged.Subscribe(this, [this] { Note("fishermen merged"); });
        e.onCharacterPlacedFishingSpot.Subscribe(this, [this] { Note("fisherman placed"); });
        e.onUnlockObject.Subscribe(this, [this] { Note("spot unlocked"); });
        e.onAddCharacterButtonPushed.Subscribe(this, [this] { Note("fisherman bought"); });
        e.onIncomeUpButtonPushed.Subscribe(this, [this] { Note("income level bought"); });
        e.onRodEnhanceButtonPushed.Subscribe(this, [this] { Note("rod level bought"); });
        e.onStageLevelup.Subscribe(this, [this](Stage*) { Note("stage levelled up"); });
        e.onGameCleared.Subscribe(this, [this] { Note("level cleared"); });
        e.onNextLevelButtonPushed.Subscribe(this, [this] { Note("next level"); });
        Note("game loaded");
    }

    // Records the break with the ring's events, oldest first. After 15 events, first is 3 and the
    // loop reads events 3 to 14, from slots 3 to 11 and then 0 to 2; after 5 events it starts at 0
    // and reads just those.
    void Break(const char* invariant, std::string detail) {
        std::string trail;
        const std::size_t first = nextEvent > EventRing ? nextEvent - EventRing : 0;
        for (std::size_t i = first; i < nextEvent; ++i) {
            const EventNote& note = events[i % EventRing];
            trail += (trail.empty() ? "" : "; ") + std::string("frame ") +
                     std::to_string(note.frame) + " " + note.name;
        }
        breaks.push_back({frame, invariant, std::move(detail) + ". Last events: " + trail});
    }

    // Runs once a frame from the engine's hook. The order matters: the game must be loaded before
    // its state is read, and the baselines must be taken before the targets and saves are compared
    // with them.
    void Check() {
        if (!game || !breaks.empty()) return;
        ++frame;
        GameMain* main = game->Main();
        if (!main || !main->IsLoaded() || !main->masterSystem || !Singleton::instance) {
            // Reloading: the next game may well be built where this one was.
            attached = nullptr;
            return;
        }
        // After a reload attached is null, so this attaches again even when the new game has the
        // old address.
        if (main != attached || main->gameStat.currentLevel != attachedLevel) Attach(*main);
        const GameStat& stat = main->gameStat;

        if (stat.currentMoney < 0)
            return Break("money", "money is " + std::to_string(stat.currentMoney));
        if (!CheckPlaces(*main) || !CheckRegistry(*main) || !CheckTargets()) return;
        if (Singleton::SaveCount() != saves) {
            saves = Singleton::SaveCount();
            // Reading a record back allocates, so the difference is kept apart and a caller can
            // tell the checker's own allocations from the game's. It is added before the break
            // test, so a failed save check is counted too.
            const std::uint64_t before = AllocationCount::Now();
            CheckSave(stat);
            ownAllocations += AllocationCount::Now() - before;
            if (!breaks.empty()) return;
        }
        if (Scene* scene = game->GetEngine().scene()) {
            const std::size_t objects = scene->Objects().size();
            // Raised before the bound is tested, so the peak includes the count that broke it. A
            // count equal to the bound passes.
            peakObjects = std::max(peakObjects, objects);
            if (objects > limits.maxSceneObjects)
                return Break("pool", "the scene holds " + std::to_string(objects) +
                                         " objects, above the bound of " +
                                         std::to_string(limits.maxSceneObjects));
        }
    }

    // Compares addresses only and never reads through c, so CheckPlaces can ask this before it
    // looks inside a fisherman.
    bool InRegistry(const GameStat& stat, const CharacterComponent* c) const {
        return std::find(stat.characterComponents.begin(), stat.characterComponents.end(), c) !=
               stat.characterComponents.end();
    }

    // Looks at each spot from both sides: who holds its places, then who says he stands there. The
    // flag ok makes the remaining spots return at once after a break, since Foreach itself goes
    // on.
    bool CheckPlaces(GameMain& main) {
        const GameStat& stat = main.gameStat;
        // Cleared once a pass, not once a spot, so a fisherman holding places at two spots is
        // found as well.
        seen.clear();
        bool ok = true;
        main.masterSystem->entityManager->Foreach<FishingSpotGroup>([&](FishingSpotGroup& g) {
            const FishingSpotComponent* spot = g.data1;
            if (!ok || !spot) return;
            int taken = 0;
            for (std::size_t i = 0; i < spot->characterFishingSpots.size() && ok; ++i) {
                const CharacterComponent* c = spot->characterFishingSpots[i].fishingCharacter;
                if (!c) continue;
                ++taken;
                auto where = [&] {
                    return "place " + std::to_string(i) + " of spot " + std::to_string(spot->ID);
                };
                if (std::find(seen.begin(), seen.end(), c) != seen.end()) {
                    Break("one place per fisherman",
                          "a fisherman holds " + where() + " and another place as well");
                    ok = false;
                } else if (!InRegistry(stat, c)) {
                    Break("one place per fisherman",
                          where() + " is held by a fisherman who is not in the registry");
                    ok = false;
                } else if (c->currentFishingSpot && c->currentFishingSpot != spot) {
                    // A place is held for a fisherman walking to it before he stands there.
                    Break("one place per fisherman",
                          "the fisherman holding " + where() + " stands at another spot");
                    ok = false;
                }
                seen.push_back(c);
            }
            if (!ok) return;
            // Fewer standing than taken is allowed, since a place may be held for someone still
            // walking: 1 standing with 2 taken passes, 2 standing with 1 taken breaks.
            int standing = 0;
            for (const CharacterComponent* c : stat.characterComponents)
                if (c && c->currentFishingSpot == spot) ++standing;
            if (standing > taken) {
                Break("one fisherman per place",
                      std::to_string(standing) + " fishermen stand at spot " +
                          std::to_string(spot->ID) + ", which has " + std::to_string(taken) +
                          " of its places taken: two share one place");
                ok = false;
            }
        });
        return ok;
    }

    // Duplicates are ruled out first, because the size comparison below relies on each entry being
    // a different fisherman. Then no live one missing and equal numbers mean both sides hold the
    // same fishermen.
    bool CheckRegistry(GameMain& main) {
        const auto& registry = main.gameStat.characterComponents;
        for (std::size_t i = 0; i < registry.size(); ++i)
            for (std::size_t j = i + 1; j < registry.size(); ++j)
                if (registry[i] == registry[j]) {
                    Break("registry", "a fisherman is in the registry twice");
                    return false;
                }
        int live = 0, missing = 0;
        main.masterSystem->entityManager->Foreach<CharacterGroup>([&](CharacterGroup& g) {
            ++live;
            if (!InRegistry(main.gameStat, g.data1)) ++missing;
        });
        // The size test finds entries with no live fisherman: 3 live, 4 registered and 0 missing
        // still breaks.
        if (missing > 0 || live != static_cast<int>(registry.size())) {
            Break("registry", std::to_string(live) + " fishermen live, " +
                                  std::to_string(registry.size()) + " in the registry, " +
                                  std::to_string(missing) + " of the live ones missing from it");
            return false;
        }
        return true;
    }

    // Tests each target's range, then that a stage's targets rose by no more than its catches
    // since Attach.
    bool CheckTargets() {
        for (std::size_t i = 0; i < stageCount; ++i) {
            const StageCount& s = stages[i];
            // A target that is exactly full passes.
            for (const StageFishData& fish : s.stage->stageFishDatas)
                if (fish.currentNumbers > fish.maxGetNumbers || fish.currentNumbers < 0) {
                    Break("targets", "stage " + std::to_string(s.stage->ID) + " counts " +
                                         std::to_string(fish.currentNumbers) + " of a target of " +
                                         std::to_string(fish.maxGetNumbers));
                    return false;
                }
            const long long counted = Counted(*s.stage) - s.countedAtStart;
            // One-sided, since a catch need not raise a count. From 7 at the start to 10 now is 3
            // counted: with 2 caught it breaks, with 3 or more it passes.
            if (counted > s.caught) {
                Break("targets", "stage " + std::to_string(s.stage->ID) + " counted " +
                                     std::to_string(counted) + " fish while " +
                                     std::to_string(s.caught) + " were caught there");
                return false;
            }
        }
        return true;
    }

    // The record as stored must read back whole and say what the game holds.
    void CheckSave(const GameStat& stat) {
        // Counted before the outcome is known, so a record that fails is included.
        ++savesChecked;
        const SaveData& live = Singleton::instance->saveData;
        auto read =
            SaveData::FromJson(PreferenceStore::Current().GetString(Singleton::SaveDataPath));
        if (!read.damage.empty())
            return Break("saved record", "the record read back is damaged: " + read.damage.front());
        const SaveData& back = read.data;
        // Reports a difference and returns true, so the chain of || below stops at the first and
        // records only that one.
        auto differs = [&](const char* what, long long saved, long long running) {
            if (saved == running) return false;
            Break("saved record", std::string(what) + " reads back as " + std::to_string(saved) +
                                      " while the game has " + std::to_string(running));
            return true;
        };
        if (differs("the money", back.money, stat.currentMoney) ||
            differs("the fisherman purchases", back.humanLevel, stat.humanLevel) ||
            differs("the income level", back.incomeLevel, stat.incomeLevel) ||
            differs("the rod level", back.rodLevel, stat.rodLevel) ||
            differs("the level", back.level, live.level) ||
            differs("the fishermen", static_cast<long long>(back.existCharacterInfos.size()),
                    static_cast<long long>(stat.characterComponents.size())))
            return;
        // Comes last to catch whatever the named comparisons leave out; its message cannot say
        // which field differs.
        if (back.ToJson() != live.ToJson())
            Break("saved record", "the record read back differs from the one in memory");
    }
};

InvariantChecker::InvariantChecker(SteppedGame& game, Limits limits)
    : impl(std::make_shared<Impl>()) {
    impl->game = &game;
    impl->limits = limits;
    // The hook captures this copy rather than the checker, so it keeps its own share of the state.
    std::shared_ptr<Impl> shared = impl;
    // After the frame's progress is written, so a record read back is the frame's own.
    game.GetEngine().AddPhase(EnginePhase::FrameEnd, [shared](Scene&, float) { shared->Check(); });
}

InvariantChecker::~InvariantChecker() {
    // The hook and the event handlers stay with the game and keep `impl` alive; from now
    // on the hook checks nothing.
    impl->game = nullptr;
}

bool InvariantChecker::Broken() const {
    return !impl->breaks.empty();
}
// The reference points into the shared state, so it must not be used after that is released.
const std::vector<BrokenInvariant>& InvariantChecker::Breaks() const {
    return impl->breaks;
}
long InvariantChecker::Frames() const {
    return impl->frame;
}
// Raised by the event handler and not by Check, so it can go on rising after a break while Frames
// stands still.
long long InvariantChecker::Catches() const {
    return impl->catches;
}
long InvariantChecker::SavesChecked() const {
    return impl->savesChecked;
}
std::size_t InvariantChecker::PeakSceneObjects() const {
    return impl->peakObjects;
}
// Covers the save checks only.
std::uint64_t InvariantChecker::OwnAllocations() const {
    return impl->ownAllocations;
}

}  // namespace sim
