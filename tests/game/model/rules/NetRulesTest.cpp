// NetRules over the rules fixture: a net spot's net, ropes and path.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/model/rules/RulesFixture.h"

namespace {

using namespace ContentRulesTesting;

// Breaks the net spot at /children/4 of level One, one value per case, and lists the lines
// expected for it. The spot's own component holds the path and both rope cursors, while the path
// length and the moving body are fields of its children. The segments add up to 4.00, so a
// totalDistance of 5 is refused and the message gives the right sum. The last rope case yields two
// lines at one pointer: Net/Body is found but has no RopeCursor, so the reference is reported
// first, and then the field counts as missing, just as the removed ropeCursor1 does.
INSTANTIATE_TEST_SUITE_P(
    NetRules, BrokenContent,
    ::testing::Values(
        BrokenCase{"a net whose path length is off",
                   "levels/One.json",
                   "/children/4/children/0/behaviours/0/totalDistance",
                   5,
                   {"content/levels/One.json:/children/4/children/0/behaviours/0/totalDistance: "
                    "totalDistance is not the sum of the path's segments (4.00)"}},
        BrokenCase{"a net spot without its path",
                   "levels/One.json",
                   "/children/4/behaviours/0/components/1/netSpline",
                   nullptr,
                   {"content/levels/One.json:/children/4/behaviours/0/components/1/netSpline: the "
                    "net spot has no path (netSpline)"}},
        BrokenCase{"a net without the body that moves along the path",
                   "levels/One.json",
                   "/children/4/children/1/behaviours/0/netTransform",
                   kRemove,
                   {"content/levels/One.json:/children/4/children/1/behaviours/0/netTransform: the "
                    "net has no netTransform: nothing moves along its path"}},
        BrokenCase{"a net spot without its first rope",
                   "levels/One.json",
                   "/children/4/behaviours/0/components/1/ropeCursor1",
                   kRemove,
                   {"content/levels/One.json:/children/4/behaviours/0/components/1/ropeCursor1: "
                    "the net spot has no ropeCursor1: its first rope never follows the net"}},
        BrokenCase{"a net spot whose second rope is no rope",
                   "levels/One.json",
                   "/children/4/behaviours/0/components/1/ropeCursor2",
                   {{"ref", "Net/Body"}, {"behaviour", "RopeCursor"}},
                   {"content/levels/One.json:/children/4/behaviours/0/components/1/ropeCursor2: "
                    "\"Net/Body\" has no RopeCursor",
                    "content/levels/One.json:/children/4/behaviours/0/components/1/ropeCursor2: "
                    "the net spot has no ropeCursor2: its second rope never follows the net"}}));

}  // namespace
