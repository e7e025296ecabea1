/*
 * Turns the text stored under a key into a SaveData by parsing it, pulling out-of-range values
 * back and choosing which record to hand over. The parser and the bounding steps share one damage
 * list, and an entry from either makes Load treat the text as damaged. In that case the original
 * text is put aside first, then the store's previous generation is tried, and the repaired current
 * record is used if that one is not whole. Each fallback is reported on stderr, and Load returns a
 * usable record in every case.
 */
#include "shell/SaveDataLoader.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "platform/store/CorruptFileKeeper.h"
#include "platform/store/PreferenceStore.h"
#include "shell/CorruptSaveKeeper.h"

namespace {
// Enough for every damaged load of one second.
constexpr int kMaxKeyAttempts = 1000;
}  // namespace

SaveData SaveDataLoader::Load(PreferenceStore& store, const std::string& key,
                              const CorruptSaveKeeper* keeper) {
    // With both bounds at -1 the upper limits on level and fisherman level are off; values below
    // 0, the fishermen cap and locked spots are still checked.
    return Load(store, key, keeper, Bounds{});
}

SaveData SaveDataLoader::Load(PreferenceStore& store, const std::string& key,
                              const CorruptSaveKeeper* keeper, const Bounds& bounds) {
    if (!store.HasKey(key)) return SaveData{};
    std::string text = store.GetString(key);
    SaveData::ReadResult result = SaveData::FromJson(text);
    // Must run before Damaged() is asked, because Bound appends to result.damage: a record that
    // parses well but holds money of -5 is found out only here.
    if (!result.unreadable) Bound(result, bounds);
    // A member of a local is not moved implicitly on return, so without std::move the whole record
    // would be copied.
    if (!result.Damaged()) return std::move(result.data);

    // Keeps the raw text, not result.data, which has already been altered by the repairs. It comes
    // before either fallback is chosen, since a later save under the same key would replace the
    // original.
    std::string where = KeepAside(store, key, text, keeper);
    // A whole earlier save is preferred even when the current record is mostly readable, so one
    // bad field is enough to go back a generation.
    if (auto previous = CleanPreviousRecord(store, key, bounds)) {
        std::fprintf(stderr,
                     "Saved progress \"%s\" is damaged (%s%s); the save before it is used and "
                     "the damaged text is %s.\n",
                     key.c_str(), result.damage.front().c_str(),
                     result.damage.size() > 1 ? ", and more" : "", where.c_str());
        return std::move(*previous);
    }
    if (result.unreadable) {
        std::fprintf(stderr,
                     "Saved progress \"%s\" cannot be read (%s). Starting from a new record; "
                     "the damaged text is %s.\n",
                     key.c_str(), result.damage.front().c_str(), where.c_str());
        return std::move(result.data);
    }
    std::fprintf(stderr,
                 "Saved progress \"%s\" is partly damaged; the readable members are used and "
                 "the original text is %s. Problems:\n",
                 key.c_str(), where.c_str());
    int listed = 0;
    for (const auto& problem : result.damage) {
        // With 12 problems, ten are printed, the loop breaks on the eleventh and the line below
        // says 2 more. The remainder is taken from the list's size because the counter stands at
        // 11 by then.
        if (listed++ == kMaxListedProblems) break;
        std::fprintf(stderr, "  %s\n", problem.c_str());
    }
    if (static_cast<int>(result.damage.size()) > kMaxListedProblems)
        std::fprintf(stderr, "  ... and %d more\n",
                     static_cast<int>(result.damage.size()) - kMaxListedProblems);
    return std::move(result.data);
}

namespace {

std::string Fisherman(const ExistCharacterInfo& info) {
    return "{\"level\":" + std::to_string(info.level) +
           ",\"targetSpotID\":" + std::to_string(info.targetSpotID) + "}";
}

// Brings every value `field` picks out of `list` below `least` up to it; one damage line
// for all of them, naming the first.
template <class List, class Field, class Show>
void RaiseTo(std::vector<std::string>& damage, List& list, int least, Field field, const char* path,
             const char* what, Show show) {
    int raised = 0;
    std::string first;
    for (auto& element : list) {
        int& value = field(element);
        if (value >= least) continue;
        // The text is taken before the value is overwritten, so the message shows what the record
        // held. Levels -3, 2 and -1 with a least of 0 give a count of 2 and name the one at -3.
        if (raised++ == 0) first = show(element);
        value = least;
    }
    if (raised > 0)
        damage.push_back(std::string(path) + ": " + std::to_string(raised) + " " + what +
                         " below " + std::to_string(least) + " set to " + std::to_string(least) +
                         ", the first " + first);
}

}  // namespace

// Repairs result.data in place. Each repair must also leave a damage line, since that is how the
// callers learn the record was not sound.
void SaveDataLoader::Bound(SaveData::ReadResult& result, const Bounds& bounds) {
    SaveData& data = result.data;
    // A count a game only ever raises from 0, and money no price takes below 0.
    auto notBelowZero = [&](const char* name, int& value) {
        if (value >= 0) return;
        result.damage.push_back(std::string("/") + name + ": " + std::to_string(value) +
                                " is below 0; 0 is used");
        value = 0;
    };
    notBelowZero("money", data.money);
    notBelowZero("incomeLevel", data.incomeLevel);
    notBelowZero("humanLevel", data.humanLevel);
    notBelowZero("rodLevel", data.rodLevel);

    // The level index: the nearest level the scene lists.
    if (data.level < 0) {
        // A negative level is damage even when the number of levels is unknown. The upper check
        // needs a positive count: with 5 levels, a stored 7 becomes 4.
        notBelowZero("level", data.level);
    } else if (bounds.levels > 0 && data.level >= bounds.levels) {
        result.damage.push_back("/level: " + std::to_string(data.level) + " is past the " +
                                std::to_string(bounds.levels) + " levels of the game; " +
                                std::to_string(bounds.levels - 1) + " is used");
        data.level = bounds.levels - 1;
    }

    BoundFishermen(result, bounds.fishermanLevels);

    // A stage below level 0 would hide even its first scenery.
    RaiseTo(
        result.damage, data.stageLevelDatas, 0,
        [](StageLevelData& stage) -> int& { return stage.level; }, "/stageLevelDatas",
        "stage levels",
        [](const StageLevelData& stage) {
            return "{\"ID\":" + std::to_string(stage.ID) +
                   ",\"level\":" + std::to_string(stage.level) + "}";
        });
    int raisedCatches = 0;
    std::string firstCatch;
    // The counts sit in lists inside the dictionary's values, one layer deeper than RaiseTo walks.
    // The callback takes the element by reference so that the zeros land in the record, and the
    // tally runs across all stages to give one line.
    data.stageGetFishInfos.Foreach([&](auto& stage) {
        for (StageGetFishInfo& info : stage.value) {
            if (info.currentGetNumbers >= 0) continue;
            if (raisedCatches++ == 0)
                firstCatch = "stage " + std::to_string(stage.key) + "'s fish type " +
                             std::to_string(static_cast<int>(info.fishType)) + " at " +
                             std::to_string(info.currentGetNumbers);
            info.currentGetNumbers = 0;
        }
    });
    if (raisedCatches > 0)
        result.damage.push_back("/stageGetFishInfos: " + std::to_string(raisedCatches) +
                                " catch counts below 0 set to 0, the first " + firstCatch);
    RaiseTo(
        result.damage, data.netFishingSpotDatas, 0,
        [](NetFishingSpotData& net) -> int& { return net.getCount; }, "/netFishingSpotDatas",
        "haul counts",
        [](const NetFishingSpotData& net) {
            return "{\"ID\":" + std::to_string(net.ID) +
                   ",\"getCount\":" + std::to_string(net.getCount) + "}";
        });
}

// The list is emptied or cut to size first, so the later counts concern only fishermen who stay.
void SaveDataLoader::BoundFishermen(SaveData::ReadResult& result, int fishermanLevels) {
    auto& fishermen = result.data.existCharacterInfos;
    const bool ladderKnown = fishermanLevels >= 0;
    if (fishermanLevels == 0) {
        // No level to give them: nobody can be restored.
        if (!fishermen.empty())
            result.damage.push_back("/existCharacterInfos: " + std::to_string(fishermen.size()) +
                                    " fishermen dropped, the content has no levels; the first " +
                                    Fisherman(fishermen.front()));
        fishermen.clear();
        fishermen.shrink_to_fit();
    }
    if (fishermen.size() > static_cast<std::size_t>(kMaxFishermen)) {
        result.damage.push_back("/existCharacterInfos: " + std::to_string(fishermen.size()) +
                                " fishermen, more than the " + std::to_string(kMaxFishermen) +
                                " a game can hold; those after the first " +
                                std::to_string(kMaxFishermen) + " dropped");
        // Keeps the first ones in list order: of 1,200 entries the last 200 go.
        fishermen.resize(kMaxFishermen);
        fishermen.shrink_to_fit();
    }
    RaiseTo(
        result.damage, fishermen, 0, [](ExistCharacterInfo& info) -> int& { return info.level; },
        "/existCharacterInfos", "fisherman levels", Fisherman);
    if (ladderKnown) {
        // This is -1 for an empty ladder, but the list was cleared above, so nobody is given it.
        // Otherwise, with 30 levels, a stored 45 becomes 29.
        const int top = fishermanLevels - 1;
        int lowered = 0;
        std::string first;
        for (auto& info : fishermen) {
            if (info.level <= top) continue;
            if (lowered++ == 0) first = Fisherman(info);
            info.level = top;
        }
        if (lowered > 0)
            result.damage.push_back("/existCharacterInfos: " + std::to_string(lowered) +
                                    " fishermen past the ladder (levels are 0 to " +
                                    std::to_string(top) + ") put at level " + std::to_string(top) +
                                    ", the first " + first);
    }

    // The record's own lock table says the spot was never opened, so nobody can have
    // been put there: he waits on the merge area. The first of equal keys counts.
    std::unordered_map<int, bool> locked;
    // try_emplace leaves an existing entry alone, whereas plain assignment would let the last
    // duplicate win.
    result.data.fishingSpotLockData.Foreach(
        [&](const auto& lock) { locked.try_emplace(lock.key, lock.value); });
    int moved = 0;
    std::string first;
    for (auto& info : fishermen) {
        if (info.targetSpotID < 0) continue;
        auto lock = locked.find(info.targetSpotID);
        // A spot missing from the table does not count as locked. A fisherman at spot 7 is moved
        // only if the first entry for 7 is true.
        if (lock == locked.end() || !lock->second) continue;
        if (moved++ == 0) first = Fisherman(info);
        info.targetSpotID = -1;
    }
    if (moved > 0)
        result.damage.push_back("/existCharacterInfos: " + std::to_string(moved) +
                                " fishermen at a spot the record has locked put on the merge "
                                "area, the first " +
                                first);
}

// The store's previous generation of the record, when it reads without any damage.
std::optional<SaveData> SaveDataLoader::CleanPreviousRecord(const PreferenceStore& store,
                                                            const std::string& key,
                                                            const Bounds& bounds) {
    std::string text;
    if (!store.GetPreviousString(key, text)) return std::nullopt;
    SaveData::ReadResult result = SaveData::FromJson(text);
    if (!result.unreadable) Bound(result, bounds);
    // Stricter than Load: a single repaired value rules this generation out, and Load then falls
    // back to the current record.
    if (result.Damaged()) return std::nullopt;
    return std::move(result.data);
}

// Returns where the text went, for the message.
std::string SaveDataLoader::KeepAside(PreferenceStore& store, const std::string& key,
                                      const std::string& text, const CorruptSaveKeeper* keeper) {
    // Stays empty unless a keeper was given and failed; it is added to both later messages so the
    // reason reaches stderr.
    std::string fileProblem;
    if (keeper) {
        std::string error;
        if (auto path = keeper->Keep(text, error)) return "kept in " + path->string();
        fileProblem = " (the side file failed: " + error + ")";
    }
    // The store's next save writes it with everything else, so it is not lost either.
    for (int attempt = 1; attempt <= kMaxKeyAttempts; ++attempt) {
        std::string name = CorruptFileKeeper::SideFileName(key, attempt);
        // Relies on the name ending in ".json", as the last five characters are cut without a
        // check.
        name.resize(name.size() - std::string(".json").size());
        // A taken key is passed over so that text kept earlier is not overwritten.
        if (store.HasKey(name)) continue;
        store.SetString(name, text);
        return "kept under the key \"" + name + "\"" + fileProblem;
    }
    // Reached when every attempt met a taken key; Load carries on and its message says the text
    // was not kept.
    return "not kept" + fileProblem;
}
