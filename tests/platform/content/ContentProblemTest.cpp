// Bad content: every kind of problem, each with the exact "<file>:<pointer>: <message>"
// line a designer sees. Each case writes its files into a fresh "content" folder, loads
// one thing, and compares the whole report, so a problem reported twice, at the wrong
// place or not at all fails the case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/content/AssetDatabase.h"
#include "platform/scene/Scene.h"
#include "tests/platform/ContentTestTypes.h"
#include "tests/platform/TempDirectory.h"

using namespace content_test;

namespace {

// Selects which AssetDatabase entry point a case goes through. Asset and Fish both ask for a data
// asset, but Fish uses the typed Load<TestFish>, so a file that is a perfectly good asset of
// another type is a problem only there. All reads the whole folder and takes no path.
enum class Load { Asset, Fish, Template, Scene, All };

// One row of the table below, filled by position, so a member added or moved here shifts the
// meaning of every entry in kCases.
struct ProblemCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores; gtest refuses anything else when it registers the tests.
    const char* name;
    // The text is written as it stands and need not be valid JSON, which is how the syntax error
    // cases work. The map may be empty when the case is about a path that leads to no file.
    std::map<std::string, std::string> files;  // path without extension → text
    Load load;
    // Written the way the chosen entry point wants it: scenes leave out their folder, so "S" loads
    // scenes/S.json, while templates keep theirs, as in "templates/t". Load::All ignores it and
    // the cases leave it empty.
    const char* path;
    // Lines in the order they are reported, which is not always the order in the file: in
    // TreeMemberProblems the unknown "colour" is written last but reported first. An empty list
    // means the load must report nothing, as in BaseChainAtItsBound.
    std::vector<std::string> expected;
};

// Shared by many cases.
const char* kWorm = R"({"type": "TestBait", "strength": 1})";
// A fish with nothing wrong in it, for cases where the file is only the target of a faulty
// reference and must add no line of its own.
const char* kFish = R"({"type": "TestFish", "fishName": "a"})";

// Builds a template by splicing text, so the two arguments differ in form. rootBehaviour goes
// between brackets that are already there: "" gives an empty list, and several objects separated
// by commas give /behaviours/0, /behaviours/1 and so on. children replaces the whole array and
// must bring its own brackets. Nothing is checked or escaped, which lets a case pass in broken
// members.
std::string Tree(const std::string& rootBehaviour, const std::string& children = "[]") {
    return R"({"name": "T", "behaviours": [)" + rootBehaviour + R"(], "children": )" + children +
           "}";
}

// templates/c0000 and `bases` templates above it, each deriving from the one below.
std::map<std::string, std::string> BaseChain(int bases) {
    // Pads to four digits so that sorting by name is also sorting by number: 7 gives
    // templates/c0007 and 65 gives templates/c0065, where unpadded names would put c10 before c2.
    // The case that reads the chain from the bottom depends on this.
    auto name = [](int i) {
        std::string digits = std::to_string(i);
        // The subtraction is unsigned, so a number of five digits would wrap round to an enormous
        // length and throw. Chains must therefore stay at 9999 bases or fewer; the longest used
        // here has 5000.
        return "templates/c" + std::string(4 - digits.size(), '0') + digits;
    };
    // The only file without a "base", so it ends the chain. It is also the only one with a name.
    std::map<std::string, std::string> files{{name(0), R"({"name": "C"})"}};
    // Makes `bases` links between bases + 1 files, and the top one, which a case has to name in
    // its path, carries the number `bases`. With 65, loading c0065 follows 64 links down to c0001,
    // whose own "base" is the 65th, so the problem lands in c0001.json. With 5000 the same count
    // ends at 5000 - 64 = 4936, hence c4936.json.
    for (int i = 1; i <= bases; ++i) files[name(i)] = R"({"base": ")" + name(i - 1) + R"("})";
    return files;
}

// A complete array, ready to be the second argument of Tree. Its one child has a TestEntity with
// no components, so a reference to "Child" finds an object yet still fails for a TestMover, a
// TestHealth or a TestLink, and "Child/Deeper" finds no object at all. It has to stand above
// kCases, because objects like these are initialised in the order they are defined in the file.
const std::string kChildWithEntity =
    R"([{"name": "Child", "behaviours": [{"type": "TestEntity", "components": []}]}])";

// Each entry reads: name, files, how to load, what to load, expected lines. Most cases put several
// faults in one file to show that loading goes on after the first. A problem with the whole file
// has an empty pointer, which leaves two colons side by side, as in "content/x.json:: expected a
// JSON object". When adding a line, put it where the loader reports it rather than sorting the
// list, since the order is compared too.
const std::vector<ProblemCase> kCases = {
    {"UnknownFieldInAsset",
     {{"fish/a", R"({"type": "TestFish", "fishName": "a", "colour": 1})"}},
     Load::Asset,
     "fish/a",
     {R"(content/fish/a.json:/colour: unknown field "colour")"}},
    {"WrongJsonTypesKeepGoing",
     {{"fish/a", R"({"type": "TestFish", "fishName": 5, "money": "lots", "next": 3, "x": 1})"}},
     Load::Asset,
     "fish/a",
     {"content/fish/a.json:/fishName: expected a string",
      "content/fish/a.json:/money: expected an integer",
      R"(content/fish/a.json:/next: expected {"asset": path} or null)",
      R"(content/fish/a.json:/x: unknown field "x")"}},
    {"EveryValueKindChecked",
     {{"e",
       R"({"type": "TestEveryField", "flag": 1, "ratio": "x", "count": 1.5, "bits": -1,
           "small": 300, "flavour": "Sweet", "offset": [1, 2], "colour": [1, 2, 3, "a"],
           "turn": [0, 90], "mask": ["Water", "Nope", 3], "maskByNumber": "x",
           "numbers": {"a": 1}, "switches": [true, 0], "tuning": [1], "tunings": [{"gain": "x", "y": 0}],
           "curve": {"keys": [{"time": "0"}]}, "shape": {"radius": 1},
           "shapes": [{"type": "Nope"}, {"type": "TestFish"}, 4, {"type": "TestCircle", "side": 1}]})"}},
     Load::Asset,
     "e",
     {"content/e.json:/flag: expected true or false",
      "content/e.json:/count: expected an integer",
      "content/e.json:/bits: integer out of range",
      "content/e.json:/ratio: expected a number",
      "content/e.json:/flavour: expected an integer",
      "content/e.json:/small: integer out of range",
      "content/e.json:/offset: expected an array of 3 numbers",
      "content/e.json:/colour: expected an array of 4 numbers",
      "content/e.json:/turn: expected an array of 3 numbers",
      R"(content/e.json:/mask/1: unknown layer "Nope")",
      "content/e.json:/mask/2: expected a layer name",
      "content/e.json:/maskByNumber: expected a layer mask (a list of layer names or an integer)",
      "content/e.json:/numbers: expected an array",
      "content/e.json:/switches/1: expected true or false",
      "content/e.json:/tuning: expected an object",
      "content/e.json:/tunings/0/gain: expected a number",
      R"(content/e.json:/tunings/0/y: unknown field "y")",
      "content/e.json:/curve/keys/0/time: expected a number",
      R"(content/e.json:/shape: missing "type")",
      R"(content/e.json:/shapes/0/type: unknown type "Nope")",
      R"(content/e.json:/shapes/1/type: type "TestFish" is not a content_test::Shape)",
      R"(content/e.json:/shapes/2: expected an object with "type", or null)",
      R"(content/e.json:/shapes/3/side: unknown field "side")"}},
    {"UnknownAssetType",
     {{"x", R"({"type": "Nope"})"}},
     Load::Asset,
     "x",
     {R"(content/x.json:/type: unknown type "Nope")"}},
    {"AssetTypeThatIsABehaviour",
     {{"x", R"({"type": "TestMover"})"}},
     Load::Asset,
     "x",
     {R"(content/x.json:/type: type "TestMover" is not a data asset)"}},
    {"DirectLoadOfMissingAsset",
     {},
     Load::Asset,
     "fish/none",
     {R"(content/fish/none.json:: no asset "fish/none")"}},
    {"DirectLoadOfWrongType",
     {{"bait/worm", kWorm}},
     Load::Fish,
     "bait/worm",
     {R"(content/bait/worm.json:: asset "bait/worm" is a TestBait, not a TestFish)"}},
    {"DirectLoadOfATemplateAsAsset",
     {{"templates/t", Tree("")}},
     Load::Asset,
     "templates/t",
     {R"(content/templates/t.json:: "templates/t" is a template, not a data asset)"}},
    {"PathEscapingTheRoot",
     {},
     Load::Asset,
     "../outside",
     {R"(content/../outside:: path "../outside" leaves the content root)"}},
    {"AbsolutePath",
     {},
     Load::Template,
     "/etc/passwd",
     {R"(content//etc/passwd:: path "/etc/passwd" leaves the content root)"}},
    {"InvalidJson",
     {{"x", R"({"type": )"}},
     Load::Asset,
     "x",
     {"content/x.json:: invalid JSON: parse error at line 1, column 10: syntax error while parsing "
      "value - unexpected end of input; expected '[', '{', or a literal"}},
    {"NotAnObject",
     {{"x", "[1, 2]"}},
     Load::Asset,
     "x",
     {"content/x.json:: expected a JSON object"}},
    {"NestedTooDeeply",
     {{"x", R"({"type": "TestFish", "fishName": )" + std::string(150, '[') + std::string(150, ']') +
                "}"}},
     Load::Asset,
     "x",
     {"content/x.json:: nested deeper than 100 levels"}},
    {"BehaviourWithoutType",
     {{"templates/t", Tree(R"({"speed": 1})")}},
     Load::Template,
     "templates/t",
     {R"(content/templates/t.json:/behaviours/0: missing "type")"}},
    {"BehaviourTypeProblems",
     {{"templates/t", Tree(R"({"type": "TestFish"}, {"type": "Nope"}, {"type": 3}, 7,
               {"type": "TestMover", "enabled": "yes", "speed": 2, "sped": 1})")}},
     Load::Template,
     "templates/t",
     {R"(content/templates/t.json:/behaviours/0/type: type "TestFish" is not a behaviour)",
      R"(content/templates/t.json:/behaviours/1/type: unknown type "Nope")",
      "content/templates/t.json:/behaviours/2/type: expected a string",
      "content/templates/t.json:/behaviours/3: expected an object",
      "content/templates/t.json:/behaviours/4/enabled: expected true or false",
      R"(content/templates/t.json:/behaviours/4/sped: unknown field "sped")"}},
    {"TreeMemberProblems",
     {{"templates/t",
       R"({"name": 1, "active": "no", "layer": "Nope", "position": [1], "rotation": "up",
           "scale": [1, 1, "x"], "behaviours": {}, "children": [3, {"name": "C", "layer": 40}],
           "colour": 1})"}},
     Load::Template,
     "templates/t",
     {R"(content/templates/t.json:/colour: unknown field "colour")",
      "content/templates/t.json:/name: expected a string",
      "content/templates/t.json:/active: expected true or false",
      R"(content/templates/t.json:/layer: unknown layer "Nope")",
      "content/templates/t.json:/position: expected an array of 3 numbers",
      "content/templates/t.json:/rotation: expected an array of 3 numbers",
      "content/templates/t.json:/scale: expected an array of 3 numbers",
      "content/templates/t.json:/behaviours: expected an array",
      "content/templates/t.json:/children/0: expected an object",
      "content/templates/t.json:/children/1/layer: integer out of range"}},
    {"AssetReferenceToNothing",
     {{"templates/Fisherman1",
       Tree(R"({"type": "TestEntity", "components": [{"type": "TestHealth"}, {"type": "TestHealth"},
               {"type": "TestLink", "fish": {"asset": "x"}}]})")}},
     Load::Template,
     "templates/Fisherman1",
     {R"(content/templates/Fisherman1.json:/behaviours/0/components/2/fish: no asset "x")"}},
    {"AssetReferenceOfWrongType",
     {{"bait/worm", kWorm},
      {"templates/t", Tree(R"({"type": "TestMover", "fish": {"asset": "bait/worm"}})")}},
     Load::Template,
     "templates/t",
     {R"(content/templates/t.json:/behaviours/0/fish: asset "bait/worm" is a TestBait, not a TestFish)"}},
    {"AssetReferenceThatEscapes",
     {{"templates/t", Tree(R"({"type": "TestMover", "fish": {"asset": "../fish/a"}})")}},
     Load::Template,
     "templates/t",
     {R"(content/templates/t.json:/behaviours/0/fish: path "../fish/a" leaves the content root)"}},
    {"AssetReferenceToATemplate",
     {{"templates/u", Tree("")},
      {"templates/t", Tree(R"({"type": "TestMover", "fish": {"asset": "templates/u"}})")}},
     Load::Template,
     "templates/t",
     {R"(content/templates/t.json:/behaviours/0/fish: "templates/u" is a template, not a data asset)"}},
    {"ReferencesToNothingInTheFile",
     {{"templates/t",
       Tree(R"({"type": "TestMover", "target": {"ref": "Nowhere"}, "buddy": {"ref": "Child"},
               "health": {"ref": "Child"}, "entity": {"ref": ""}, "anchor": {"ref": "Child/Deeper"}})",
            kChildWithEntity)}},
     Load::Template,
     "templates/t",
     {R"(content/templates/t.json:/behaviours/0/target: no object "Nowhere")",
      R"(content/templates/t.json:/behaviours/0/anchor: no object "Child/Deeper")",
      R"(content/templates/t.json:/behaviours/0/buddy: "Child" has no TestMover)",
      R"(content/templates/t.json:/behaviours/0/entity: "" has no TestEntity)",
      R"(content/templates/t.json:/behaviours/0/health: "Child" has no TestHealth)"}},
    {"NamedBehaviourProblems",
     {{"templates/t",
       Tree(R"({"type": "TestMover", "buddy": {"ref": "Child", "behaviour": "TestEntity"},
               "entity": {"ref": "Child", "behaviour": "Nope"},
               "health": {"ref": "Child", "behaviour": "TestEntity", "component": "TestLink"}})",
            kChildWithEntity)}},
     Load::Template,
     "templates/t",
     {R"(content/templates/t.json:/behaviours/0/buddy: behaviour TestEntity is not a TestMover)",
      R"(content/templates/t.json:/behaviours/0/entity/behaviour: unknown type "Nope")",
      R"(content/templates/t.json:/behaviours/0/health: "Child" has no TestLink)"}},
    {"MalformedReferences",
     {{"fish/a", kFish},
      {"templates/t",
       Tree(R"({"type": "TestMover", "target": 5, "anchor": {"ref": "", "asset": "fish/a"},
               "buddy": {"ref": "", "extra": 1}, "fish": {"ref": ""}, "entity": {"ref": 3},
               "marks": [{"asset": "fish/a"}], "prefabObject": {"ref": "", "component": "TestHealth"}})")}},
     Load::Template,
     "templates/t",
     {R"(content/templates/t.json:/behaviours/0/target: expected {"template": path}, {"ref": path} or null)",
      R"(content/templates/t.json:/behaviours/0/anchor: expected {"template": path}, {"ref": path} or null)",
      R"(content/templates/t.json:/behaviours/0/buddy/extra: unknown field "extra")",
      "content/templates/t.json:/behaviours/0/entity/ref: expected a string",
      R"(content/templates/t.json:/behaviours/0/prefabObject/component: unknown field "component")",
      "content/templates/t.json:/behaviours/0/fish: an object reference cannot fill a TestFish "
      "field",
      "content/templates/t.json:/behaviours/0/marks/0: an asset reference cannot fill a "
      "SceneObject "
      "field"}},
    {"TemplateReferenceProblems",
     {{"fish/a", kFish},
      {"templates/u", Tree("")},
      {"templates/t", Tree(R"({"type": "TestMover", "prefabObject": {"template": "templates/none"},
               "target": {"template": "fish/a"}, "prefab": {"template": "templates/u"}})")}},
     Load::Template,
     "templates/t",
     {R"(content/templates/t.json:/behaviours/0/target: "fish/a" is a data asset, not a template)",
      R"(content/templates/t.json:/behaviours/0/prefab: template "templates/u" has no TestEntity)",
      R"(content/templates/t.json:/behaviours/0/prefabObject: no template "templates/none")"}},
    {"BaseCycle",
     {{"templates/a", R"({"base": "templates/b", "name": "A"})"},
      {"templates/b", R"({"base": "templates/a", "name": "B"})"}},
     Load::Template,
     "templates/a",
     {R"(content/templates/b.json:/base: "base" cycle: templates/a -> templates/b -> templates/a)"}},
    {"BaseChainAtItsBound", BaseChain(64), Load::Template, "templates/c0064", {}},
    // Read from the top, the chain is cut before the nested read that would go too deep.
    {"BaseChainPastItsBound",
     BaseChain(65),
     Load::Template,
     "templates/c0065",
     {R"(content/templates/c0001.json:/base: "base" chain of more than 64 templates: )"
      "templates/c0065 -> ... -> templates/c0001 -> templates/c0000 -> ..."}},
    // Read from the bottom (the check's order), each base brings its own count.
    {"BaseChainPastItsBoundReadFromTheBottom",
     BaseChain(65),
     Load::All,
     "",
     {R"(content/templates/c0065.json:/base: "base" chain of more than 64 templates: )"
      "templates/c0065 -> templates/c0064 -> ..."}},
    {"ThousandsOfBasesStopAtTheBound",
     BaseChain(5000),
     Load::Template,
     "templates/c5000",
     {R"(content/templates/c4936.json:/base: "base" chain of more than 64 templates: )"
      "templates/c5000 -> ... -> templates/c4936 -> templates/c4935 -> ..."}},
    {"BaseProblems",
     {{"fish/a", kFish},
      {"templates/a", R"({"base": "templates/zz"})"},
      {"templates/b", R"({"base": "fish/a"})"},
      {"templates/c", R"({"base": 3})"},
      {"templates/d", R"({"base": "../up"})"}},
     Load::All,
     "",
     {R"(content/templates/a.json:/base: no template "templates/zz")",
      R"(content/templates/b.json:/base: "fish/a" is not a template)",
      "content/templates/c.json:/base: expected a string",
      R"(content/templates/d.json:/base: path "../up" leaves the content root)"}},
    {"ProblemsOfADerivedTemplateNameTheFileThatAuthoredThem",
     {{"templates/base",
       R"({"name": "B", "behaviours": [{"type": "TestMover", "speed": "fast"}],
           "children": [{"name": "Old", "behaviours": [{"type": "TestMover", "target": {"ref": "Gone"}}]}]})"},
      {"templates/derived",
       R"({"base": "templates/base", "children": [{"name": "New", "bogus": 1},
           {"name": "Old", "scale": 2}], "behaviours": [{"type": "TestMover", "crew": [{"ref": "X"}]}]})"}},
     Load::Template,
     "templates/derived",
     {"content/templates/derived.json:/children/1/scale: expected an array of 3 numbers",
      R"(content/templates/derived.json:/children/0/bogus: unknown field "bogus")",
      "content/templates/base.json:/behaviours/0/speed: expected a number",
      R"(content/templates/derived.json:/behaviours/0/crew/0: no object "X")",
      R"(content/templates/base.json:/children/0/behaviours/0/target: no object "Gone")"}},
    {"SceneProblems",
     {{"scenes/S",
       R"({"objects": [{"name": "A", "behaviours": [{"type": "TestMover", "target": {"ref": "B/C"}}]},
                       {"name": "B"}], "lights": 1})"}},
     Load::Scene,
     "S",
     {R"(content/scenes/S.json:/lights: unknown field "lights")",
      R"(content/scenes/S.json:/objects/0/behaviours/0/target: no object "B/C")"}},
    {"SceneWithoutObjectList",
     {{"scenes/S", R"({"objects": {}})"}},
     Load::Scene,
     "S",
     {"content/scenes/S.json:/objects: expected an array"}},
    {"SceneThatIsATemplate",
     {{"scenes/S", Tree("")}},
     Load::Scene,
     "S",
     {R"(content/scenes/S.json:: "scenes/S" is a template, not a scene)"}},
    {"CheckGoesOnPastBrokenFiles",
     {{"a", R"({"type": "TestFish", "money": "x"})"},
      {"b", "{"},
      {"c", R"({"type": "TestFish", "fishName": "fine"})"},
      {"d", R"({"type": "TestFish", "next": {"asset": "b"}})"}},
     Load::All,
     "",
     {"content/a.json:/money: expected an integer",
      "content/b.json:: invalid JSON: parse error at line 1, column 2: syntax error while parsing "
      "object key - unexpected end of input; expected string literal",
      R"(content/d.json:/next: asset "b" could not be read)"}},
};

// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ProblemCase. Without it a failing case would be shown as a dump of the struct's raw bytes
// instead of its name.
void PrintTo(const ProblemCase& c, std::ostream* os) {
    *os << c.name;
}

// gtest builds a new fixture for each case, so the folder is never shared, but AssetDatabase is
// static and outlives them all. SetUp therefore points it at this case's folder and TearDown
// clears it again.
class ContentProblemTest : public ::testing::TestWithParam<ProblemCase> {
protected:
    void SetUp() override {
        // Runs again for each case in the same process, so registering the types has to bear being
        // repeated.
        RegisterTypes();
        root = temp.path / "content";
        for (const auto& [path, text] : GetParam().files) {
            // The extension is added to the string before joining. Joining with an absolute path
            // would drop root altogether, and "../" would climb out of it, so the cases about such
            // paths keep them in `path` or inside a file's text and never as a key of `files`.
            auto file = root / (path + ".json");
            // An output stream does not create folders, so keys such as "templates/t" need theirs
            // made first. Making one that already exists does nothing.
            std::filesystem::create_directories(file.parent_path());
            // The stream is a temporary, closed at the end of the statement, so the text is on its
            // way to disk before anything is loaded. Binary mode keeps line endings as written on
            // each platform.
            std::ofstream(file, std::ios::binary) << text;
        }
        // Needed by cases with no files, such as DirectLoadOfMissingAsset, where the loop above
        // creates nothing. Otherwise the folder is already there.
        std::filesystem::create_directories(root);
        AssetDatabase::SetContentRoot(root.string());
    }
    // SetUp does not reset the database, so each case relies on this having run after the one
    // before; otherwise its loaded content and problems would carry over into the next comparison.
    // gtest calls it even when the test body fails.
    void TearDown() override { AssetDatabase::Reset(); }

    TempDirectory temp;
    // Empty until SetUp derives it from temp.path.
    std::filesystem::path root;
};

// Performs the single load that the case asks for, then judges it by the report alone. What the
// loaders return is dropped, except for Load::Fish.
TEST_P(ContentProblemTest, ReportsExactlyTheseProblems) {
    const ProblemCase& c = GetParam();
    // There is no default branch, so a compiler that warns about unhandled enumerators points here
    // when Load gains a value.
    switch (c.load) {
        case Load::Asset:
            AssetDatabase::LoadAsset(c.path);
            break;
        case Load::Fish:
            // Makes a null result part of every Load::Fish case, so this kind suits only paths
            // that do not give a TestFish. For "bait/worm", a sound TestBait, both the null and
            // the report line are required.
            EXPECT_EQ(AssetDatabase::Load<TestFish>(c.path), nullptr);
            break;
        case Load::Template:
            AssetDatabase::LoadTemplate(c.path);
            break;
        // The braces confine `scene` to this case; without them the jump to the Load::All label
        // would skip its initialisation and not compile.
        case Load::Scene: {
            // Gone by the time the report is read below, which works because the problems are kept
            // by AssetDatabase and not by the scene.
            Scene scene("check");
            AssetDatabase::LoadSceneInto(scene, c.path);
            break;
        }
        case Load::All:
            // The expected lists for this kind run in file name order, for example a.json, b.json,
            // then d.json, with nothing for the sound c.json.
            AssetDatabase::LoadAll();
            break;
    }
    // Compared as text rather than as problem objects, so file, pointer, message and punctuation
    // are all checked, and a failure prints the lines themselves.
    std::vector<std::string> lines;
    for (const auto& p : AssetDatabase::Report().Problems()) lines.push_back(p.ToString());
    // Vector equality covers number and order as well as content, so an extra line fails a case
    // just as a missing one does.
    EXPECT_EQ(lines, c.expected);
}

// Using the case's name in place of the default index gives tests such as
// Content/ContentProblemTest.ReportsExactlyTheseProblems/BaseCycle, which can be picked out with
// --gtest_filter and keep their names when the table is reordered.
INSTANTIATE_TEST_SUITE_P(Content, ContentProblemTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Tests the report on its own, with no files and no database, since the cases above rely on how it
// drops repeats and formats lines.
TEST(ContentReportTest, PrintsOneProblemPerLineAndKeepsEachOnce) {
    ContentReport report;
    report.Add("content/a.json", "/x", "first");
    // An empty pointer stands for the file as a whole and is printed as nothing between the two
    // colons.
    report.Add("content/a.json", "", "whole file");
    // Repeats the first problem with another in between, so comparing only with the latest entry
    // would not be enough to catch it.
    report.Add("content/a.json", "/x", "first");
    // Three calls leave two problems, because the third matches the first in file, pointer and
    // message.
    EXPECT_EQ(report.Count(), 2u);
    // The kept problems stay in the order they were first added, and the last line ends with a
    // newline too.
    EXPECT_EQ(report.ToString(), "content/a.json:/x: first\ncontent/a.json:: whole file\n");
}

}  // namespace
