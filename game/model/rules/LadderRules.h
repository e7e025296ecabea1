// LadderRules: the fisherman ladder of ResourcesData. A bought fisherman is
// characterPrefabs[0], a fisherman's level is the index of his MergeableType, and a merge
// makes the next level's template: the two lists must name the same levels in order, each
// level once, each merging into the next and the top one into nothing.
#pragma once

#include <cstddef>
#include <string>

class ContentCheck;
class ResourcesData;

class LadderRules {
public:
    explicit LadderRules(ContentCheck& check) : check(check) {}

    void Check();

private:
    void CheckTemplate(const ResourcesData& data, std::size_t i);
    // False when the level is missing or a repeat, and what it merges into says nothing.
    bool CheckType(const ResourcesData& data, std::size_t i);
    void CheckMerge(const ResourcesData& data, std::size_t i);

    ContentCheck& check;
    std::string key;
};
