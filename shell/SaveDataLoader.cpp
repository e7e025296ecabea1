#include "shell/SaveDataLoader.h"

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
                              const CorruptSaveKeeper* keeper) {
    if (!store.HasKey(key)) return SaveData{};
    std::string text = store.GetString(key);
    SaveData::ReadResult result = SaveData::FromJson(text);
    if (!result.Damaged()) return std::move(result.data);

    std::string where = KeepAside(store, key, text, keeper);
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
