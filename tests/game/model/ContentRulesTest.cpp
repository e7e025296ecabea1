// The game's content rules over a small valid content folder, broken one value at a time:
// each case names the file and JSON pointer a designer must open and the exact message.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/GameTypes.h"
#include "game/model/ContentRules.h"
#include "game/model/GameLayers.h"
#include "game/model/GameStat.h"
#include "platform/content/AssetDatabase.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Layers.h"
#include "tests/platform/TempDirectory.h"
// Complete types for the references GameStat's field list holds.
#include "framework/EntityComponent.h"
#include "game/hud/EffectSpawnUI.h"
#include "game/hud/GameClearUI.h"
#include "game/hud/GamePlayUI.h"
#include "game/hud/NewFishUI.h"
#include "game/hud/TargetContent.h"
#include "game/hud/TutorialUI.h"
#include "game/hud/UpgradeUI.h"
#include "game/model/CharacterComponent.h"
#include "game/model/FishData.h"
#include "game/model/Level.h"
#include "game/model/Stage.h"
#include "game/model/UpgradeData.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace {

using Json = nlohmann::ordered_json;

// Stands in for the shell's start-up behaviour: the rules find the GameStat by its field.
class RulesMain : public Behaviour {
public:
    // Its place in the scene file is what kGameStat points to: first object, first behaviour,
    // field gameStat.
    GameStat gameStat;
    template <class V>
    void Fields(V& v) {
        // The string is the JSON key and must read exactly like this, since the rule that misses
        // the GameStat names the same key in its message.
        v("gameStat", gameStat);
    }
};

// Each test works on its own copy of the valid folder. It changes JSON values through Patch or
// Write, runs the whole check with Check and compares the full list of problem lines, so an
// unexpected extra problem fails a test just as a missing one does.
class ContentRulesTest : public ::testing::Test {
protected:
    // Types come first and files second: by the time a test calls Check, the type names written in
    // the content must already be known.
    void SetUp() override {
        Corvel::TypeRegistrar types;
        RegisterGameTypes(types);
        // Registered by hand because it exists only in this test; the name is the one a scene file
        // would give as the behaviour's type.
        TypeRegistry::Register<RulesMain>("RulesMain");
        // A folder named like the shipped one, so problems read "content/...".
        content = temp.path / "content";
        // The macro must be a string literal, as it is joined to the path at compile time. The
        // recursive copy brings the subfolders along, and edits then touch the temporary copy and
        // leave the fixtures as they are.
        std::filesystem::copy(ANGLERS_FIXTURES_DIR "/rules/valid", content,
                              std::filesystem::copy_options::recursive);
    }
    // The asset database is static, so it is reset after each test; assets loaded from one broken
    // folder must not reach the next test's check.
    void TearDown() override { AssetDatabase::Reset(); }

    // Takes a path relative to the content folder, such as levels/One.json. A missing file gives
    // an empty input, on which the parser throws, so a mistyped name fails the test instead of
    // passing as an empty document.
    Json Read(const std::string& file) const {
        std::ifstream in(content / file);
        // The ordered JSON type keeps the keys in file order, so a file written back differs only
        // where a test changed it.
        return Json::parse(in);
    }
    // Replaces the whole file, or creates it when it does not exist yet, as the test with a third
    // level needs.
    void Write(const std::string& file, const Json& json) const {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before Check reads it.
        std::ofstream(content / file) << json.dump(2);
    }
    // Sets (or, for a discarded value, removes) one value of one file.
    void Patch(const std::string& file, const std::string& pointer, const Json& value) const {
        // The file is read afresh on every call, so several patches to one file in a row add up
        // instead of overwriting one another.
        Json json = Read(file);
        // Array positions in a pointer count from 0: /children/3 is the fourth child.
        const Json::json_pointer at(pointer);
        // Removal goes through the parent, by index in an array and by key in an object, and the
        // value must exist. Removing /mergeableTypes/1 erases the second element and moves later
        // ones down by one. Assignment needs only the path above: it adds a missing key, which
        // lets a case write a field that the file left out.
        if (value.is_discarded())
            json[at.parent_pointer()].erase(json[at.parent_pointer()].is_array()
                                                ? json[at.parent_pointer()].begin() +
                                                      std::stoi(at.back())
                                                : json[at.parent_pointer()].find(at.back()));
        else
            json[at] = value;
        // Both branches end here, so a removal is saved in the same way as a new value.
        Write(file, json);
    }

    // Runs all the rules over the folder as it stands on disk, so patches must be written before
    // the call. An empty result means that no rule found a fault.
    std::vector<std::string> Check() const {
        std::vector<std::string> lines;
        // The folder goes in under its temporary path, yet problems are expected to start with
        // content/, the name of its last part.
        const ContentReport report = CheckContent(content.string());
        // Each line reads file, colon, JSON pointer, colon, message. A problem about a whole file
        // has an empty pointer, which is why some expected lines show two colons in a row.
        for (const auto& problem : report.Problems()) lines.push_back(problem.ToString());
        // Sorting makes the comparison independent of the order in which the rules run; the tests
        // sort or write their expected lists to match.
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // Declared before content, whose path lies inside it.
    TempDirectory temp;
    std::filesystem::path content;
};

// A discarded value cannot appear in a JSON file, so it can mean removal without clashing with
// null. The two are different tests: nullptr writes an explicit null, while this leaves the key
// out altogether.
const Json kRemove = Json(Json::value_t::discarded);
// The FishingSpotComponent of the object Rod2, fourth child of levels/One. The cases build longer
// pointers from it, so moving that child in the fixture means changing this and the written-out
// /children/3 paths.
const std::string kSpot2 = "/children/3/behaviours/0/components/0";
// The lock on the same entity as kSpot2. Component 1, between the two, is the one that says what
// kind of rod the spot has.
const std::string kSpot2Lock = "/children/3/behaviours/0/components/2";
// Points into scenes/GameScene.json. It is used both to patch values and to build the expected
// messages, so the two cannot drift apart.
const std::string kGameStat = "/objects/0/behaviours/0/gameStat";

// The ground for all the broken cases: because the untouched folder gives no problem, whatever a
// case reports comes from its one patch. When this test fails, look here before reading the
// others.
TEST_F(ContentRulesTest, TheValidFixtureChecksClean) {
    EXPECT_EQ(Check(), std::vector<std::string>{});
    // The layer that fishing spots use must resolve to a user layer, not to one of the numbers
    // below FirstUserLayer.
    EXPECT_GE(Layers::NameToLayer(GameLayers::fishingSpot), Layers::FirstUserLayer);
}

// One change to the valid folder and everything the check must then say about it. The entries are
// plain data, so a new rule is covered by adding an entry to one of the lists below.
struct BrokenCase {
    // Printed when the case fails, as the generated test names only carry a number.
    const char* what;
    // Relative to the content folder. The problem may be reported in another file: giving
    // templates/F2 the wrong level is reported in ResourcesData.json, where the ladder lists it.
    std::string file;
    // Where the patch goes, which need not be where the problem is reported. Reported indices
    // follow the file as written: a spot behind a refused behaviour is still named as
    // behaviours/1.
    std::string pointer;
    // An object or array here replaces the old value whole, without merging, so fields it does not
    // repeat are gone. Replacing a lock component, for example, drops its price as well.
    Json value;
    // The complete list, in any order. One patch may cause several lines: a spot whose stage
    // reference dangles is reported once for the missing object and once for belonging to no
    // stage.
    std::vector<std::string> problems;
};

// Joins the folder handling of the fixture to a parameter. Three instantiations feed it, for the
// general, the fishing and the progression rules, and they all run the one test body below.
class BrokenContent : public ContentRulesTest, public ::testing::WithParamInterface<BrokenCase> {};

// Patches one value, checks the whole folder and compares complete lists. levels/Two derives from
// levels/One, so a fault patched into One also shows that it is not repeated for the derived
// level.
TEST_P(BrokenContent, NamesTheFileThePointerAndTheFault) {
    const BrokenCase& c = GetParam();
    Patch(c.file, c.pointer, c.value);
    // A copy, because the parameter is constant and must be sorted like the result of Check.
    std::vector<std::string> expected = c.problems;
    std::sort(expected.begin(), expected.end());
    // Messages are compared word for word, so changing the text of a rule means changing the cases
    // that expect it.
    EXPECT_EQ(Check(), expected) << c.what;
}

// Some expected lines need working out. Fish kinds are stored from 0 but named from 1, so fishType
// 2 is reported as type3, and 9 lies outside 0 to 6. The weight 1e39 exceeds the largest float,
// about 3.4e38: the number is refused, the weight stays 0, and the rule against weight 0 reports a
// second line. Listing kind 0 twice leaves kind 1 without data, so the stage that asks for type2
// is reported too.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenContent,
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
                    "null), but it merges into \"templates/F2\""}},
        BrokenCase{"a ripple that never ends",
                   "templates/Ripple.json",
                   "/behaviours/0/components/1",
                   kRemove,
                   {"content/scenes/GameScene.json:" + kGameStat +
                    "/tapEffectPrefab: template \"templates/Ripple\" has no LifeTimeComponent: a "
                    "tap's ripple would never go away"}},
        BrokenCase{"a fisherman for the ripple",
                   "scenes/GameScene.json",
                   kGameStat + "/tapEffectPrefab",
                   {{"template", "templates/F1"}, {"behaviour", "EntityComponent"}},
                   {"content/scenes/GameScene.json:" + kGameStat +
                        "/tapEffectPrefab: template \"templates/F1\" has no TapEffectComponent: a "
                        "tap would show no ripple",
                    "content/scenes/GameScene.json:" + kGameStat +
                        "/tapEffectPrefab: template \"templates/F1\" has no LifeTimeComponent: a "
                        "tap's ripple would never go away"}},
        BrokenCase{"a ripple for the money text",
                   "scenes/GameScene.json",
                   kGameStat + "/moneyEffectPrefab",
                   {{"template", "templates/Ripple"}, {"behaviour", "EntityComponent"}},
                   {"content/scenes/GameScene.json:" + kGameStat +
                    "/moneyEffectPrefab: template \"templates/Ripple\" has no "
                    "MoneyEffectComponent: a catch would show no money text"}},
        BrokenCase{"a merge burst that never ends",
                   "scenes/GameScene.json",
                   kGameStat + "/mergeEffectPrefab",
                   {{"template", "templates/F1"}, {"behaviour", "EntityComponent"}},
                   {"content/scenes/GameScene.json:" + kGameStat +
                    "/mergeEffectPrefab: template \"templates/F1\" has no LifeTimeComponent: a "
                    "merge's burst would never go away"}},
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
        BrokenCase{"a net whose path length is off",
                   "levels/One.json",
                   "/children/4/children/0/behaviours/0/totalDistance",
                   5,
                   {"content/levels/One.json:/children/4/children/0/behaviours/0/totalDistance: "
                    "totalDistance is not the sum of the path's segments (4.00)"}},
        BrokenCase{"a dangling reference, which also leaves the spot without a stage",
                   "levels/One.json",
                   kSpot2 + "/existStage",
                   {{"ref", "Nowhere"}, {"behaviour", "Stage"}},
                   {"content/levels/One.json:" + kSpot2 + "/existStage: no object \"Nowhere\"",
                    "content/levels/One.json:" + kSpot2 +
                        "/existStage: the fishing spot belongs to no stage: its catches have no "
                        "fish to choose from"}},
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
             "magnifies the view"}},
        BrokenCase{"a field of the wrong type",
                   "levels/One.json",
                   "/children/0/behaviours/0/length",
                   "far",
                   {"content/levels/One.json:/children/0/behaviours/0/length: expected a number"}},
        BrokenCase{"a fish listed under another kind than its caught fish counts",
                   "templates/FishB.json",
                   "/behaviours/0/components/0/fishType",
                   0,
                   {"content/scenes/GameScene.json:" + kGameStat +
                    "/fishDatas/1/fishType: \"fish/b\" is listed as type2, but its caught fish "
                    "\"templates/FishB\" counts as type1"}},
        BrokenCase{"a fish kind listed twice",
                   "scenes/GameScene.json",
                   kGameStat + "/fishDatas/1/fishType",
                   0,
                   {"content/scenes/GameScene.json:" + kGameStat +
                        "/fishDatas/1/fishType: fish kind type1 is listed twice: only its first "
                        "FishData is used",
                    "content/levels/One.json:/children/1/behaviours/0/stageFishDatas/0/fishType: "
                    "fish kind type2 has no FishData in the GameStat.fishDatas of "
                    "content/scenes/GameScene.json"}},
        BrokenCase{
            "the tutorial's first fish without data",
            "scenes/GameScene.json",
            kGameStat + "/fishDatas/0/fishData",
            nullptr,
            {"content/scenes/GameScene.json:" + kGameStat +
                 "/fishDatas/0/fishData: the first entry has no FishData: the tutorial's first "
                 "catch is its fish",
             "content/levels/One.json:/children/0/behaviours/0/stageFishDatas/0/fishType: "
             "fish kind type1 has no FishData in the GameStat.fishDatas of "
             "content/scenes/GameScene.json"}},
        BrokenCase{"a fish without a shadow",
                   "fish/a.json",
                   "/fishShadowPrefab",
                   nullptr,
                   {"content/fish/a.json:/fishShadowPrefab: no shadow template: type1 would never "
                    "swim in the water"}},
        BrokenCase{"a GameStat without levels",
                   "scenes/GameScene.json",
                   kGameStat + "/levels",
                   Json::array(),
                   {"content/scenes/GameScene.json:" + kGameStat +
                    "/levels: GameStat lists no levels: there is nothing to play"}},
        BrokenCase{"a game scene without a GameStat",
                   "scenes/GameScene.json",
                   "/objects/0/behaviours",
                   Json::array(),
                   {"content/scenes/GameScene.json:: no behaviour of the game scene holds the "
                    "GameStat (\"gameStat\")"}},
        BrokenCase{"a fish of no weight",
                   "fish/a.json",
                   "/weight",
                   0,
                   {"content/fish/a.json:/weight: weight 0: a fish must weigh more than 0, its "
                    "weight divides the rod's pull"}},
        BrokenCase{"a fish whose weight is left out",
                   "fish/a.json",
                   "/weight",
                   kRemove,
                   {"content/fish/a.json:/weight: weight 0: a fish must weigh more than 0, its "
                    "weight divides the rod's pull"}},
        BrokenCase{"a fish of negative weight",
                   "fish/b.json",
                   "/weight",
                   -2,
                   {"content/fish/b.json:/weight: weight -2: a fish must weigh more than 0, its "
                    "weight divides the rod's pull"}},
        BrokenCase{"a fish too heavy for a float",
                   "fish/a.json",
                   "/weight",
                   1e39,
                   {"content/fish/a.json:/weight: number 1e+39 is out of range",
                    "content/fish/a.json:/weight: weight 0: a fish must weigh more than 0, its "
                    "weight divides the rod's pull"}},
        BrokenCase{"a fish just above the weight limit",
                   "fish/a.json",
                   "/weight",
                   1000.5,
                   {"content/fish/a.json:/weight: weight 1000.5 is above the limit of 1000"}},
        BrokenCase{"a catch that costs money",
                   "fish/a.json",
                   "/money",
                   -5,
                   {"content/fish/a.json:/money: a catch's money -5 is negative: money and prices "
                    "are 0 or more"}},
        BrokenCase{"a negative first price",
                   "upgrades/Add.json",
                   "/initMoney",
                   -80,
                   {"content/upgrades/Add.json:/initMoney: the first price -80 is negative: money "
                    "and prices are 0 or more"}},
        BrokenCase{"a negative live price",
                   "upgrades/Add.json",
                   "/currentMoney",
                   -1,
                   {"content/upgrades/Add.json:/currentMoney: the price -1 is negative: money and "
                    "prices are 0 or more"}},
        BrokenCase{"a price growth step that takes money off",
                   "upgrades/Add.json",
                   "/consumeDatas/0/applyNumber",
                   -30,
                   {"content/upgrades/Add.json:/consumeDatas/0/applyNumber: a price growth step "
                    "-30 is negative: money and prices are 0 or more"}},
        BrokenCase{"a negative price factor",
                   "upgrades/Add.json",
                   "/consumeDatas/1/applyNumber",
                   -1.12,
                   {"content/upgrades/Add.json:/consumeDatas/1/applyNumber: a price growth step "
                    "-1.12 is negative: money and prices are 0 or more"}},
        BrokenCase{"a price growth curve going below 0",
                   "upgrades/Add.json",
                   "/consumeDatas/2/curve/keys/1/value",
                   -0.6,
                   {"content/upgrades/Add.json:/consumeDatas/2/curve/keys/1/value: a price growth "
                    "step -0.6 is negative: money and prices are 0 or more"}},
        BrokenCase{"a negative price for a locked spot, named once in the base level",
                   "levels/One.json",
                   kSpot2Lock + "/requireMoney",
                   -180,
                   {"content/levels/One.json:" + kSpot2Lock +
                    "/requireMoney: the price of the spot -180 is negative: money and prices are "
                    "0 or more"}},
        BrokenCase{"a game that starts in debt",
                   "scenes/GameScene.json",
                   kGameStat + "/currentMoney",
                   -250,
                   {"content/scenes/GameScene.json:" + kGameStat +
                    "/currentMoney: GameStat.currentMoney -250 is negative: money and prices are 0 "
                    "or more"}},
        BrokenCase{"an income upgrade that lowers every catch",
                   "scenes/GameScene.json",
                   kGameStat + "/incomeUpInterval",
                   -1,
                   {"content/scenes/GameScene.json:" + kGameStat +
                    "/incomeUpInterval: GameStat.incomeUpInterval -1 is negative: money and "
                    "prices are 0 or more"}},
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
                    "has a track for \"Rod\" (tracks/0): put its channels in one track"}},
        BrokenCase{
            "a derived level breaking an ID in its own file",
            "levels/Two.json",
            "/children",
            Json::array({{{"name", "S2"}, {"behaviours", {{{"type", "Stage"}, {"ID", 1}}}}}}),
            {"content/levels/Two.json:/children/0/behaviours/0/ID: stage ID 1 is already "
             "used by \"S1\""}}));

// Calls the rule directly with values that JSON cannot express, such as NaN and infinity, and with
// the floats right at the edges of the allowed range.
TEST(FishWeightRule, AcceptsOnlyPositiveFiniteWeightsUpToTheLimit) {
    // NaN compares false with everything, so a rule written as weight <= 0 or weight > limit would
    // let it pass. Both signs are tried below.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Also gives nextafter its direction: the next float towards infinity is the first one above
    // the limit.
    const float inf = std::numeric_limits<float>::infinity();
    // Pairs a weight with the expected verdict; the wording of the messages is left to the content
    // cases above.
    struct Case {
        float weight;
        // True when WeightFault must return an empty text, its way of saying that there is no
        // fault.
        bool sane;
    };
    // The edges matter most. The smallest positive float passes, while 0 and -0, which compare
    // equal, do not. The limit itself passes, but the very next float does not: at 1000 that is a
    // step of about 0.00006, so the comparison has no tolerance.
    const Case cases[] = {
        {2.0f, true},
        {0.01f, true},
        {std::numeric_limits<float>::denorm_min(), true},
        {ContentRules::maxFishWeight, true},
        {0.0f, false},
        {-0.0f, false},
        {-2.0f, false},
        {nan, false},
        {-nan, false},
        {inf, false},
        {-inf, false},
        {std::nextafter(ContentRules::maxFishWeight, inf), false},
        {std::numeric_limits<float>::max(), false},
    };
    // The weight is printed on failure, since the cases carry no names.
    for (const Case& c : cases)
        EXPECT_EQ(ContentRules::WeightFault(c.weight).empty(), c.sane) << c.weight;
}

// Differs from the weight rule at the bottom end: 0 is a valid amount, as something may be free or
// earn nothing, whereas a weight of 0 would be divided by.
TEST(MoneyRule, AcceptsOnlyFiniteValuesOfZeroOrMore) {
    // The rule takes a double, so whole amounts of money and fractional growth factors can go
    // through the same check.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // -0.0 compares equal to 0 and so counts as zero, not as a negative amount.
    for (double value : {0.0, -0.0, 1.0, 1e9})
        EXPECT_EQ(ContentRules::MoneyFault(value), "") << value;
    // -1e-9 shows that even a tiny negative value is refused and not rounded to 0. NaN and both
    // infinities are refused as well, though positive infinity is not below 0.
    for (double value : {-1.0, -1e-9, nan, inf, -inf})
        EXPECT_NE(ContentRules::MoneyFault(value), "") << value;
}
// What the fishing cycles need of spots, big rods, fishermen and the rod level.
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

// What the stage, net, lock, tutorial and shadow systems read and could not use.
INSTANTIATE_TEST_SUITE_P(
    ProgressionRules, BrokenContent,
    ::testing::Values(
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
                    "the net spot has no ropeCursor2: its second rope never follows the net"}},
        BrokenCase{"a locked spot without a price",
                   "levels/One.json",
                   kSpot2Lock + "/requireMoney",
                   kRemove,
                   {"content/levels/One.json:" + kSpot2Lock +
                    "/requireMoney: the locked spot has no price: a touch would open it for "
                    "nothing"}},
        BrokenCase{"a locked spot that never shows its price",
                   "levels/One.json",
                   kSpot2Lock + "/moneyText",
                   nullptr,
                   {"content/levels/One.json:" + kSpot2Lock +
                    "/moneyText: the locked spot has no moneyText: its price is never shown"}},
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
        BrokenCase{"a shadow template without its component",
                   "templates/ShadowA.json",
                   "/behaviours/0/components/0",
                   kRemove,
                   {"content/fish/a.json:/fishShadowPrefab: template \"templates/ShadowA\" has no "
                    "FishShadowComponent"}}));

// A lock authored open needs no price, and a level that teaches nothing no lock to point at.
TEST_F(ContentRulesTest, AnOpenLockAndALevelWithoutTutorialNeedNeither) {
    // Replaces the whole lock component, so price and moneyText are gone along with the locked
    // state. On a locked spot each of those would be reported, as the cases above show.
    Patch("levels/One.json", kSpot2Lock, {{"type", "ObjectLockComponent"}, {"isLock", false}});
    // Turning the tutorial off is what excuses the missing lock object removed next; with it on,
    // the same removal is a fault.
    Patch("levels/One.json", "/behaviours/0/isTutorial", false);
    Patch("levels/One.json", "/behaviours/0/initLockObject", kRemove);
    // Both exceptions are checked together, so a problem line tells which of the two rules ignored
    // its condition.
    EXPECT_EQ(Check(), std::vector<std::string>{});
}

// Where fish are drawn a kind without data is skipped, so listing one is no fault.
TEST_F(ContentRulesTest, AFishKindWithoutDataIsAllowed) {
    // Edited by hand instead of through Patch, because the entries are appended and the test need
    // not know how long the list is.
    Json scene = Read("scenes/GameScene.json");
    // Kind 6, which is type7, with no fishData key at all. The entry after it gives kind 5 an
    // explicit null: leaving the key out and writing null must be treated alike.
    scene[Json::json_pointer(kGameStat + "/fishDatas")].push_back({{"fishType", 6}});
    scene[Json::json_pointer(kGameStat + "/fishDatas")].push_back(
        {{"fishType", 5}, {"fishData", nullptr}});
    Write("scenes/GameScene.json", scene);
    // The allowance has two limits seen in the cases above: the first entry must have data, and so
    // must a kind that a stage asks for. Neither is touched here, as the new entries come last and
    // no stage lists their kinds.
    EXPECT_EQ(Check(), std::vector<std::string>{});
}

// The list holds exactly one line, so a check that walked the inherited children of levels/Two
// again and reported them there would fail.
TEST_F(ContentRulesTest, AFaultInABaseLevelIsNamedOnceInTheBase) {
    // Gives the second stage, S2, the ID that S1 already has.
    Patch("levels/One.json", "/children/1/behaviours/0/ID", 1);
    // levels/Two derives from One: both are checked, the problem lives in One alone.
    EXPECT_EQ(Check(), std::vector<std::string>{"content/levels/One.json:/children/1/behaviours/0/"
                                                "ID: stage ID 1 is already used by \"S1\""});
}

// The levels played in turn share the record's tables: a second level reusing an ID of the
// first would take over its rows. Only the IDs it shares are named, in the later level.
TEST_F(ContentRulesTest, AnIdSharedBetweenPlayedLevelsIsNamedInTheLaterLevel) {
    // Starts from a full copy of One, so without new numbers each of its stage and spot IDs would
    // clash. The lines below give every one a value, leaving one stage and one spot in conflict.
    Json three = Read("levels/One.json");
    // 11 is not used in One. The first spot below also gets 11, which is no clash: stage IDs and
    // spot IDs are kept apart, just as S1 and Rod1 both have ID 1.
    three[Json::json_pointer("/children/0/behaviours/0/ID")] = 11;
    three[Json::json_pointer("/children/1/behaviours/0/ID")] = 2;  // S2 of One
    three[Json::json_pointer("/children/2/behaviours/0/components/0/ID")] = 11;
    // Unused in One as well, so this spot must not appear in the result.
    three[Json::json_pointer(kSpot2 + "/ID")] = 12;
    three[Json::json_pointer("/children/4/behaviours/0/components/0/ID")] = 1;  // Rod1 of One
    // Creates a new file; it becomes a played level only through the entry added to the GameStat
    // below.
    Write("levels/Three.json", three);
    // Level Two derives from One without being played after it: its inherited IDs are fine.
    Json scene = Read("scenes/GameScene.json");
    // Appended, so Three is played after One. The order decides which file is blamed: the later
    // level is named, and the earlier one appears in the message as the owner of the ID.
    scene[Json::json_pointer(kGameStat + "/levels")].push_back({{"template", "levels/Three"}});
    Write("scenes/GameScene.json", scene);
    // Two lines for five IDs: stage 2 and spot 1 are shared, while 11, 11 and 12 are free. Each
    // message names the object in the earlier level that has the number already, so both ends can
    // be found.
    EXPECT_EQ(Check(),
              (std::vector<std::string>{
                  "content/levels/Three.json:/children/1/behaviours/0/ID: stage ID 2 is already "
                  "used by \"S2\" of level \"levels/One\": the levels share the record's "
                  "tables, keyed by ID",
                  "content/levels/Three.json:/children/4/behaviours/0/components/0/ID: fishing "
                  "spot ID 1 is already used by \"Rod1\" of level \"levels/One\": the levels "
                  "share the record's tables, keyed by ID"}));
}

// Without these two files many rules have nothing to compare with. The check must still finish and
// report the missing files themselves.
TEST_F(ContentRulesTest, AMissingGameSceneAndTuningAssetAreNamed) {
    // Takes the GameStat away with it, and so the list of fish data and the list of played levels.
    std::filesystem::remove(content / "scenes/GameScene.json");
    // Takes away the ladder of fisherman templates and their levels, which the merge rules compare
    // with the type files.
    std::filesystem::remove(content / "ResourcesData.json");
    // Exactly two lines, each with an empty pointer because the whole file is meant. The stages in
    // the remaining levels still ask for fish kinds, yet no line complains that those have no
    // data: rules that depend on a missing file stay silent.
    EXPECT_EQ(Check(), (std::vector<std::string>{
                           "content/ResourcesData.json:: no asset \"ResourcesData\"",
                           "content/scenes/GameScene.json:: the game scene is missing: the game "
                           "starts by building it"}));
}

}  // namespace
