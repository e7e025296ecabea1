// FishKindRules: the fish kinds of the GameStat's fishDatas and the templates of each kind's
// FishData. Each entry names a FishType (0 to the last kind) once; a kind without data is
// skipped where fish are drawn, but the tutorial's first catch is the first entry's fish, so
// that one needs its data. A kind's caught fish must count as that kind and its shadow must
// swim. The kinds found are left in the ContentCheck: every stage's fish must be one of them.
#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

#include "game/model/FishType.h"
#include "platform/content/ContentSource.h"

class ContentCheck;
class FishData;

class FishKindRules {
public:
    explicit FishKindRules(ContentCheck& check) : check(check) {}

    // Nothing to check when GameSceneRules found no GameStat.
    void Check();

private:
    // Entry `i` of the GameStat's fishDatas.
    void CheckEntry(const nlohmann::ordered_json& entry, std::size_t i);
    // The templates of `fish`, listed as `kind` at `at`.
    void CheckFishData(const FishData& fish, FishType kind, const ContentSource::Location& at);

    ContentCheck& check;
};
