// LadderRules over the rules fixture: the fisherman ladder broken one value at a time.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/model/rules/RulesFixture.h"

namespace {

using namespace ContentRulesTesting;

// A fisherman's level is his index, so characterPrefabs[i], mergeableTypes[i] and the nextPrefab
// of level i - 1 must agree. The top level is the one with no template after it. With
// mergeableTypes cut to one entry, L1 still finds F2 at characterPrefabs[1], so only the count is
// faulted; with characterPrefabs emptied, L1 has no next template and its link to F2 becomes a
// second fault. Listing L1 twice also gives two: F2 is of level L2 where L1 is now listed, and L1
// already stands at level 0.
INSTANTIATE_TEST_SUITE_P(
    LadderRules, BrokenContent,
    ::testing::Values(
        BrokenCase{"a template of the wrong level",
                   "templates/F2.json",
                   "/behaviours/0/components/0/characterType",
                   {{"asset", "types/L1"}},
                   {"content/ResourcesData.json:/characterPrefabs/1: template \"templates/F2\" is "
                    "of level \"types/L1\", but mergeableTypes[1] is \"types/L2\""}},
        BrokenCase{"a level merging into the wrong template",
                   "types/L1.json",
                   "/nextPrefab",
                   {{"template", "templates/F1"}},
                   {"content/types/L1.json:/nextPrefab: level 0 merges into \"templates/F1\", "
                    "but the next level's template is \"templates/F2\" (ResourcesData "
                    "characterPrefabs[1])"}},
        BrokenCase{"a top level that merges",
                   "types/L2.json",
                   "/nextPrefab",
                   {{"template", "templates/F1"}},
                   {"content/types/L2.json:/nextPrefab: the top level must not merge (nextPrefab "
                    "null), but it merges into \"templates/F1\""}},
        BrokenCase{"a ladder one level short",
                   "ResourcesData.json",
                   "/mergeableTypes/1",
                   kRemove,
                   {"content/ResourcesData.json:/mergeableTypes: 2 fisherman templates but 1 "
                    "levels: characterPrefabs and mergeableTypes list the same levels in order"}},
        BrokenCase{"one level listed twice",
                   "ResourcesData.json",
                   "/mergeableTypes/1",
                   {{"asset", "types/L1"}},
                   {"content/ResourcesData.json:/characterPrefabs/1: template \"templates/F2\" is "
                    "of level \"types/L2\", but mergeableTypes[1] is \"types/L1\"",
                    "content/ResourcesData.json:/mergeableTypes/1: \"types/L1\" is already level "
                    "0: a fisherman's level is the index of his MergeableType"}},
        BrokenCase{"an empty ladder",
                   "ResourcesData.json",
                   "/characterPrefabs",
                   Json::array(),
                   {"content/ResourcesData.json:/mergeableTypes: 0 fisherman templates but 2 "
                    "levels: characterPrefabs and mergeableTypes list the same levels in order",
                    "content/types/L1.json:/nextPrefab: the top level must not merge (nextPrefab "
                    "null), but it merges into \"templates/F2\""}}));

}  // namespace
