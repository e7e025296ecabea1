// LevelRules over the rules fixture: level templates, their stages and spots, and IDs
// across the levels played in turn.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/model/rules/RulesFixture.h"

namespace {

using namespace ContentRulesTesting;

// Breaks a valid content folder and expects the exact problem lines the content check gives back.
// The table below feeds the shared BrokenContent cases with a file, a JSON pointer, a replacement
// value and the expected lines. The three tests after it edit the JSON themselves with Patch, Read
// and Write and then call Check. The edits must be on disk before Check, because it reads the
// folder and not the Json objects. Each test gets its own temporary copy from SetUp, so no edit
// reaches another test.
class LevelRulesTest : public RulesFixture {};

// Pointers count from 0, so reordering the children in One.json moves what a case breaks. The
// first case gives S2 at /children/1 the ID 1 that S1 holds, and the later stage is the one named.
// Fish kinds count from 0 but are named from 1, so the value 2 is reported as type3, while 9 lies
// outside 0 to 6. One edit can cause two problems: taking S2 out of stages also leaves S1's
// rightStage pointing outside the level. The derived level is named by its own pointer,
// /children/0, although S2 is /children/1 in One.
INSTANTIATE_TEST_SUITE_P(
    LevelRules, BrokenContent,
    ::testing::Values(
        BrokenCase{"two stages with one ID",
                   "levels/One.json",
                   "/children/1/behaviours/0/ID",
                   1,
                   {"content/levels/One.json:/children/1/behaviours/0/ID: stage ID 1 is already "
                    "used by \"S1\""}},
        BrokenCase{"two fishing spots with one ID",
                   "levels/One.json",
                   kSpot2 + "/ID",
                   1,
                   {"content/levels/One.json:" + kSpot2 +
                    "/ID: fishing spot ID 1 is already used by \"Rod1\""}},
        BrokenCase{
            "a refused behaviour before the spot, which must not shift its pointer",
            "levels/One.json",
            "/children/3/behaviours",
            Json::parse(R"([{"type": "Nope"}, {"type": "EntityComponent", "components": [
                       {"type": "FishingSpotComponent", "ID": 1,
                        "existStage": {"ref": "S2", "behaviour": "Stage"},
                        "characterFishingSpots": [{"spotTransform": {"ref": "Rod2"}}]},
                       {"type": "RodFishingComponent"},
                       {"type": "ObjectLockComponent", "isLock": false}]}])"),
            {"content/levels/One.json:/children/3/behaviours/0/type: unknown type \"Nope\"",
             "content/levels/One.json:/children/3/behaviours/1/components/0/ID: fishing spot "
             "ID 1 is already used by \"Rod1\""}},
        BrokenCase{"a stage asking for a fish kind the game has no data for",
                   "levels/One.json",
                   "/children/1/behaviours/0/stageFishDatas/0/fishType",
                   2,
                   {"content/levels/One.json:/children/1/behaviours/0/stageFishDatas/0/fishType: "
                    "fish kind type3 has no FishData in the GameStat.fishDatas of "
                    "content/scenes/GameScene.json"}},
        BrokenCase{"a stage asking for no fish kind at all",
                   "levels/One.json",
                   "/children/0/behaviours/0/stageFishDatas/0/fishType",
                   9,
                   {"content/levels/One.json:/children/0/behaviours/0/stageFishDatas/0/fishType: "
                    "9 is not a fish kind (0 to 6)"}},
        BrokenCase{"a stage with rod spots and no fish",
                   "levels/One.json",
                   "/children/1/behaviours/0/stageFishDatas",
                   Json::array(),
                   {"content/levels/One.json:/children/1/behaviours/0/stageFishDatas: stage "
                    "\"S2\" has rod spots but lists no fish"}},
        BrokenCase{"a fishing spot the level never announces",
                   "levels/One.json",
                   "/behaviours/0/levelEntities/1",
                   kRemove,
                   {"content/levels/One.json:/behaviours/0/levelEntities: fishing spot \"Rod2\" "
                    "is not listed, so the game never announces it"}},
        BrokenCase{"a stage the level never opens, the first one's neighbour",
                   "levels/One.json",
                   "/behaviours/0/stages/1",
                   kRemove,
                   {"content/levels/One.json:/behaviours/0/stages: stage \"S2\" is not listed, so "
                    "it never opens and is never saved",
                    "content/levels/One.json:/children/0/behaviours/0/rightStage: the neighbour "
                    "\"S2\" is not one of the level's stages: its area button leads nowhere"}},
        BrokenCase{"a dangling reference, which also leaves the spot without a stage",
                   "levels/One.json",
                   kSpot2 + "/existStage",
                   {{"ref", "Nowhere"}, {"behaviour", "Stage"}},
                   {"content/levels/One.json:" + kSpot2 + "/existStage: no object \"Nowhere\"",
                    "content/levels/One.json:" + kSpot2 +
                        "/existStage: the fishing spot belongs to no stage: its catches have no "
                        "fish to choose from"}},
        BrokenCase{"a GameStat without levels",
                   "scenes/GameScene.json",
                   kGameStat + "/levels",
                   Json::array(),
                   {"content/scenes/GameScene.json:" + kGameStat +
                    "/levels: GameStat lists no levels: there is nothing to play"}},
        BrokenCase{
            "a derived level breaking an ID in its own file",
            "levels/Two.json",
            "/children",
            Json::array({{{"name", "S2"}, {"behaviours", {{{"type", "Stage"}, {"ID", 1}}}}}}),
            {"content/levels/Two.json:/children/0/behaviours/0/ID: stage ID 1 is already "
             "used by \"S1\""}},
        BrokenCase{"a tutorial level without the lock its last step opens",
                   "levels/One.json",
                   "/behaviours/0/initLockObject",
                   kRemove,
                   {"content/levels/One.json:/behaviours/0/initLockObject: the tutorial level has "
                    "no initLockObject: its last step points at that lock"}},
        BrokenCase{"a tutorial pointing at a spot with no lock",
                   "levels/One.json",
                   "/behaviours/0/initLockObject",
                   {{"ref", "Rod1"}},
                   {"content/levels/One.json:/behaviours/0/initLockObject: \"Rod1\" has no "
                    "ObjectLockComponent: the tutorial's last step unlocks it"}},
        BrokenCase{"a viewpoint zooming out further than it zooms in",
                   "levels/One.json",
                   "/children/0/behaviours/0/areaLevelInfos",
                   Json::parse(R"([{"zoomMin": 2, "zoomMax": 1.5}])"),
                   {"content/levels/One.json:/children/0/behaviours/0/areaLevelInfos/0/zoomMin: "
                    "zoomMin 2.00 is above zoomMax 1.50: the viewpoint leaves no zoom to choose"}},
        BrokenCase{
            "a second viewpoint whose zoom range is not above 0",
            "levels/One.json",
            "/children/1/behaviours/0/areaLevelInfos",
            Json::parse(R"([{"zoomMin": 0.5, "zoomMax": 2}, {"zoomMin": 0, "zoomMax": -1}])"),
            {"content/levels/One.json:/children/1/behaviours/0/areaLevelInfos/1/zoomMin: "
             "zoomMin must be above 0 (it is 0.00): it is how many times the camera "
             "magnifies the view",
             "content/levels/One.json:/children/1/behaviours/0/areaLevelInfos/1/zoomMax: "
             "zoomMax must be above 0 (it is -1.00): it is how many times the camera "
             "magnifies the view"}}));

// A lock authored open needs no price, and a level that teaches nothing no lock to point at.
TEST_F(LevelRulesTest, AnOpenLockAndALevelWithoutTutorialNeedNeither) {
    // The whole component is replaced, so requireMoney and moneyText go with it. The
    // MoneyLockRules table has their absence reported for a locked spot, and isLock false must be
    // enough to silence both.
    Patch("levels/One.json", kSpot2Lock, {{"type", "ObjectLockComponent"}, {"isLock", false}});
    Patch("levels/One.json", "/behaviours/0/isTutorial", false);
    // The table reports this same removal while One is a tutorial level. It passes here only
    // because isTutorial was set to false above.
    Patch("levels/One.json", "/behaviours/0/initLockObject", kRemove);
    // The empty list covers the whole folder, so the edits must not cause a problem in the derived
    // level Two or in the scene either.
    EXPECT_EQ(Check(), std::vector<std::string>{});
}

// Check sorts the lines but keeps duplicates, so the one-element list fails if the inherited fault
// is reported a second time for the derived level.
TEST_F(LevelRulesTest, AFaultInABaseLevelIsNamedOnceInTheBase) {
    // S1 at /children/0 already holds ID 1, so S2 becomes the second user and is the one named.
    Patch("levels/One.json", "/children/1/behaviours/0/ID", 1);
    // levels/Two derives from One: both are checked, the problem lives in One alone.
    EXPECT_EQ(Check(), std::vector<std::string>{"content/levels/One.json:/children/1/behaviours/0/"
                                                "ID: stage ID 1 is already used by \"S1\""});
}

// The levels played in turn share the record's tables: a second level reusing an ID of the
// first would take over its rows. Only the IDs it shares are named, in the later level.
TEST_F(LevelRulesTest, AnIdSharedBetweenPlayedLevelsIsNamedInTheLaterLevel) {
    // The copy starts with the same IDs as One. The five edits below settle each one: 11, 11 and
    // 12 are free in One, while stage ID 2 and spot ID 1 are taken there.
    Json three = Read("levels/One.json");
    three[Json::json_pointer("/children/0/behaviours/0/ID")] = 11;
    // This is the ID S2 already has in One, written out so that the clash does not depend on what
    // was copied.
    three[Json::json_pointer("/children/1/behaviours/0/ID")] = 2;  // S2 of One
    // Stage 11 and spot 11 stand side by side without a problem, because stage IDs and fishing
    // spot IDs are counted separately.
    three[Json::json_pointer("/children/2/behaviours/0/components/0/ID")] = 11;
    three[Json::json_pointer(kSpot2 + "/ID")] = 12;
    // The fourth child is the net spot, so this also shows that net spots and rod spots share one
    // range of IDs. The other two spots edited here hold 11 and 12, which leaves Rod1 of One as
    // the only holder of 1.
    three[Json::json_pointer("/children/4/behaviours/0/components/0/ID")] = 1;  // Rod1 of One
    // Writing the file does not make Three a played level; the entry added to the scene's levels
    // below does.
    Write("levels/Three.json", three);
    // Level Two derives from One without being played after it: its inherited IDs are fine.
    Json scene = Read("scenes/GameScene.json");
    // Appending puts Three after One in the order of play, which makes it the later level and the
    // one to be named. The template is given without its .json ending.
    scene[Json::json_pointer(kGameStat + "/levels")].push_back({{"template", "levels/Three"}});
    Write("scenes/GameScene.json", scene);
    // The comparison is exact, so a line about 11 or 12 would fail it too. The lines stand in
    // sorted order, /children/1 before /children/4, as Check returns them.
    EXPECT_EQ(Check(),
              (std::vector<std::string>{
                  "content/levels/Three.json:/children/1/behaviours/0/ID: stage ID 2 is already "
                  "used by \"S2\" of level \"levels/One\": the levels share the record's "
                  "tables, keyed by ID",
                  "content/levels/Three.json:/children/4/behaviours/0/components/0/ID: fishing "
                  "spot ID 1 is already used by \"Rod1\" of level \"levels/One\": the levels "
                  "share the record's tables, keyed by ID"}));
}

}  // namespace
