// AnimatorRules over the rules fixture: clip keys and the paths of their tracks.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/model/rules/RulesFixture.h"

namespace {

using namespace ContentRulesTesting;

// Each case spoils one value of Swing.json and lists the faults expected, with the place each is
// reported at. That place can differ from the edited one: moving key 0 to 0.7 is reported at key
// 1, whose 0.5 now comes too early, and emptying the position keys is reported at the track,
// because "Rod" then has no channel left. Track paths are resolved below the animator of the
// template, here F1, so "Body/Rod" fails there. Two tracks clash by path alone: the second "Rod"
// is refused although it brings scale keys and the first one had position keys.
INSTANTIATE_TEST_SUITE_P(
    AnimatorRules, BrokenContent,
    ::testing::Values(
        BrokenCase{"a clip track naming a child the animated template does not have",
                   "animators/Swing.json",
                   "/states/0/tracks/0/path",
                   "Body/Rod",
                   {"content/animators/Swing.json:/states/0/tracks/0/path: track \"Body/Rod\" of "
                    "state \"Idle\" names no object below the animator of template "
                    "\"templates/F1\": tracks name objects below the animator's by path, as "
                    "\"Child/Grandchild\""}},
        BrokenCase{"a clip key after the end of the clip",
                   "animators/Swing.json",
                   "/states/1/tracks/0/rotation/1/time",
                   1.5,
                   {"content/animators/Swing.json:/states/1/tracks/0/rotation/1/time: key time 1.5 "
                    "is outside the clip: times are 0 (start) to 1 (end)"}},
        BrokenCase{"clip keys out of time order",
                   "animators/Swing.json",
                   "/states/1/tracks/0/rotation/0/time",
                   0.7,
                   {"content/animators/Swing.json:/states/1/tracks/0/rotation/1/time: key time 0.5 "
                    "comes before the key above it (0.7): keys go in time order"}},
        BrokenCase{"a clip track without keys",
                   "animators/Swing.json",
                   "/states/0/tracks/0/position",
                   Json::array(),
                   {"content/animators/Swing.json:/states/0/tracks/0: track \"Rod\" has no keys: "
                    "give it position, rotation or scale keys"}},
        BrokenCase{"two tracks of one state for the same child",
                   "animators/Swing.json",
                   "/states/0/tracks/1",
                   {{"path", "Rod"}, {"scale", {{{"time", 0}, {"value", {1, 2, 1}}}}}},
                   {"content/animators/Swing.json:/states/0/tracks/1/path: state \"Idle\" already "
                    "has a track for \"Rod\" (tracks/0): put its channels in one track"}}));

}  // namespace
