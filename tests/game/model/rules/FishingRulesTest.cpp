// FishingRules over the rules fixture: what the fishing cycles need of spots, big rods,
// fishermen and the rod level.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/model/rules/RulesFixture.h"

namespace {

using namespace ContentRulesTesting;

// The faults name what would stall the fishing. A spot needs at least one place, and each place
// needs a transform to stand at. Both periods of a big rod must be above 0, so 0 fails just as -1
// does, and one pass reports both fields instead of stopping at the first. The rod level's speed
// step is looser: 0 is accepted and only a negative step such as -0.1 is a fault. The missing rod
// is edited in F2.json but reported at characterPrefabs/1 of ResourcesData.json, the ladder entry
// that brings that fisherman into the game.
INSTANTIATE_TEST_SUITE_P(
    FishingRules, BrokenContent,
    ::testing::Values(
        BrokenCase{"a spot without places",
                   "levels/One.json",
                   kSpot2 + "/characterFishingSpots",
                   Json::array(),
                   {"content/levels/One.json:" + kSpot2 +
                    "/characterFishingSpots: the fishing spot has no places: no fisherman can "
                    "ever work there"}},
        BrokenCase{"a place without its transform",
                   "levels/One.json",
                   kSpot2 + "/characterFishingSpots/0/spotTransform",
                   nullptr,
                   {"content/levels/One.json:" + kSpot2 +
                    "/characterFishingSpots/0/spotTransform: the place has no spotTransform: a "
                    "fisherman sent there has nowhere to stand"}},
        BrokenCase{"a big rod whose periods never pass",
                   "levels/One.json",
                   "/children/3/behaviours/0/components/1",
                   {{"type", "BigRodFishingComponent"}, {"waitPeriod", 0}, {"pullPeriod", -1}},
                   {"content/levels/One.json:/children/3/behaviours/0/components/1/waitPeriod: "
                    "the big rod's waitPeriod must be above 0",
                    "content/levels/One.json:/children/3/behaviours/0/components/1/pullPeriod: "
                    "the big rod's pullPeriod must be above 0"}},
        BrokenCase{"a rod level that slows the rods",
                   "ResourcesData.json",
                   "/rodEnhanceSpeedStep",
                   -0.1,
                   {"content/ResourcesData.json:/rodEnhanceSpeedStep: must be 0 or more: a rod "
                    "upgrade must not slow the rods down"}},
        BrokenCase{"a fisherman without a rod",
                   "templates/F2.json",
                   "/behaviours/0/components/0/fishingRod",
                   nullptr,
                   {"content/ResourcesData.json:/characterPrefabs/1: template \"templates/F2\" "
                    "has no fishingRod: he could not fish at a rod spot"}}));

}  // namespace
