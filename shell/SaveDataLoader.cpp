#include "shell/SaveDataLoader.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/store/CorruptFileKeeper.h"
#include "platform/store/PreferenceStore.h"
#include "shell/CorruptSaveKeeper.h"

namespace {
// Enough for every damaged load of one second.
constexpr int kMaxKeyAttempts = 1000;
}  // namespace

SaveData SaveDataLoader::Load(PreferenceStore& store, const std::string& key,
                              const CorruptSaveKeeper* keeper, int fishermanLevels) {
    if (!store.HasKey(key)) return SaveData{};
    std::string text = store.GetString(key);
    SaveData::ReadResult result = SaveData::FromJson(text);
    if (!result.unreadable) Bound(result, fishermanLevels);
    if (!result.Damaged()) return std::move(result.data);

    std::string where = KeepAside(store, key, text, keeper);
    if (auto previous = CleanPreviousRecord(store, key, fishermanLevels)) {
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
        if (listed++ == kMaxListedProblems) break;
        std::fprintf(stderr, "  %s\n", problem.c_str());
    }
    if (static_cast<int>(result.damage.size()) > kMaxListedProblems)
        std::fprintf(stderr, "  ... and %d more\n",
                     static_cast<int>(result.damage.size()) - kMaxListedProblems);
    return std::move(result.data);
}

void SaveDataLoader::Bound(SaveData::ReadResult& result, int fishermanLevels) {
    auto& fishermen = result.data.existCharacterInfos;
    const bool ladderKnown = fishermanLevels >= 0;
    auto noLevel = [&](const ExistCharacterInfo& info) {
        return info.level < 0 || (ladderKnown && info.level >= fishermanLevels);
    };
    if (auto first = std::find_if(fishermen.begin(), fishermen.end(), noLevel);
        first != fishermen.end()) {
        std::string example = "{\"level\":" + std::to_string(first->level) +
                              ",\"targetSpotID\":" + std::to_string(first->targetSpotID) + "}";
        const auto dropped = std::erase_if(fishermen, noLevel);
        std::string levels = !ladderKnown ? "levels are 0 and up"
                             : fishermanLevels == 0
                                 ? "the content has no levels"
                                 : "levels are 0 to " + std::to_string(fishermanLevels - 1);
        result.damage.push_back("/existCharacterInfos: " + std::to_string(dropped) +
                                " fishermen of no level (" + levels + ") dropped, the first " +
                                example);
    }
    if (fishermen.size() > static_cast<std::size_t>(kMaxFishermen)) {
        result.damage.push_back("/existCharacterInfos: " + std::to_string(fishermen.size()) +
                                " fishermen, more than the " + std::to_string(kMaxFishermen) +
                                " a game can hold; those after the first " +
                                std::to_string(kMaxFishermen) + " dropped");
        fishermen.resize(kMaxFishermen);
        fishermen.shrink_to_fit();
    }

    // A stage below level 0 would hide even its first scenery and index before its list.
    auto& stages = result.data.stageLevelDatas;
    auto negative = [](const StageLevelData& stage) { return stage.level < 0; };
    if (auto first = std::find_if(stages.begin(), stages.end(), negative); first != stages.end()) {
        std::string example = "{\"ID\":" + std::to_string(first->ID) +
                              ",\"level\":" + std::to_string(first->level) + "}";
        const auto dropped = std::erase_if(stages, negative);
        result.damage.push_back("/stageLevelDatas: " + std::to_string(dropped) +
                                " stages of a negative level dropped, the first " + example);
    }
}

// The store's previous generation of the record, when it reads without any damage.
std::optional<SaveData> SaveDataLoader::CleanPreviousRecord(const PreferenceStore& store,
                                                            const std::string& key,
                                                            int fishermanLevels) {
    std::string text;
    if (!store.GetPreviousString(key, text)) return std::nullopt;
    SaveData::ReadResult result = SaveData::FromJson(text);
    if (!result.unreadable) Bound(result, fishermanLevels);
    if (result.Damaged()) return std::nullopt;
    return std::move(result.data);
}

// Returns where the text went, for the message.
std::string SaveDataLoader::KeepAside(PreferenceStore& store, const std::string& key,
                                      const std::string& text, const CorruptSaveKeeper* keeper) {
    std::string fileProblem;
    if (keeper) {
        std::string error;
        if (auto path = keeper->Keep(text, error)) return "kept in " + path->string();
        fileProblem = " (the side file failed: " + error + ")";
    }
    // The store's next save writes it with everything else, so it is not lost either.
    for (int attempt = 1; attempt <= kMaxKeyAttempts; ++attempt) {
        std::string name = CorruptFileKeeper::SideFileName(key, attempt);
        name.resize(name.size() - std::string(".json").size());
        if (store.HasKey(name)) continue;
        store.SetString(name, text);
        return "kept under the key \"" + name + "\"" + fileProblem;
    }
    return "not kept" + fileProblem;
}
