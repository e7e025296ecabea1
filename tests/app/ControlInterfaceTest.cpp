// The control interface as a front end sees it: answers to good and bad commands, the
// clock, the state answer's shape, saving, and the line loop on streams.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/ControlLoop.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "tests/app/ControlFixture.h"

namespace {

// Drives a headless game through its command interface and compares the JSON answers with what the
// game itself holds. SetUp boots a game from a record with the tutorial finished, and two tests
// call Start again for another record or screen size. Well-formed commands go through Send, while
// broken lines go raw to Handle, which answers with text. The loop tests hand the same game to
// ControlLoop::Run with string streams for input and output. Where saving is tested the stored
// record is blanked first, so that whatever is found there afterwards was written during the test.
class ControlInterfaceTest : public ControlFixture {
protected:
    void SetUp() override {
        // Built for the first test and reused by the later ones in the process; being const, it
        // cannot be changed by one test for the next.
        static const std::string record = FinishedTutorialRecord();
        Start(record);
    }
};

TEST_F(ControlInterfaceTest, BadCommandsAreNamedAndChangeNothing) {
    // Sets up the "finger 3 is already down" case. No frame runs before the table is worked
    // through, so this press is still a pending change, and the refusal shows that a pending press
    // counts as down.
    Touch("began", 540, 1300, 3);  // finger 3 is down once a frame has run
    struct Case {
        std::string line;
        std::string error;
    };
    // Where a row breaks two rules, it fixes which one is named: a step with "frame" also lacks
    // "frames" and "seconds", yet the unknown field is reported. The two limits on a step agree,
    // as 86400 seconds at 60 frames a second are 5184000 frames. The "ended" row has no x or y and
    // is refused for its finger, not for the missing fields.
    const std::vector<Case> cases{
        {"", "the line is not JSON"},
        {"{\"cmd\":\"step\",", "the line is not JSON"},
        {"[1,2]", "a command is a JSON object"},
        {R"({"frames":3})", R"(missing field "cmd")"},
        {R"({"cmd":7})", R"(field "cmd" must be a string)"},
        {R"({"cmd":"jump"})", R"(unknown command "jump")"},
        {R"({"cmd":"state","verbose":true})", R"(unknown field "verbose" for state)"},
        {R"({"cmd":"step"})", R"(step takes either "frames" or "seconds")"},
        {R"({"cmd":"step","frames":1,"seconds":1})", R"(step takes either "frames" or "seconds")"},
        {R"({"cmd":"step","frame":1})", R"(unknown field "frame" for step)"},
        {R"({"cmd":"step","frames":1.5})", R"(field "frames" must be a whole number)"},
        {R"({"cmd":"step","frames":"9"})", R"(field "frames" must be a whole number)"},
        {R"({"cmd":"step","frames":-1})", "frames -1 is out of range (0 to 5184000)"},
        {R"({"cmd":"step","seconds":-0.5})", "seconds -0.5 is out of range (0 to 86400)"},
        {R"({"cmd":"touch","finger":0,"x":1,"y":1})", R"(missing field "phase")"},
        {R"({"cmd":"touch","phase":"tap","finger":0,"x":1,"y":1})",
         R"(unknown phase "tap" (began, moved, ended, canceled))"},
        {R"({"cmd":"touch","phase":"began","x":1,"y":1})", R"(missing field "finger")"},
        {R"({"cmd":"touch","phase":"began","finger":"0","x":1,"y":1})",
         R"(field "finger" must be a whole number)"},
        {R"({"cmd":"touch","phase":"began","finger":12,"x":1,"y":1})",
         "finger 12 is out of range (0 to 9)"},
        {R"({"cmd":"touch","phase":"began","finger":0,"y":1})", R"(missing field "x")"},
        {R"({"cmd":"touch","phase":"began","finger":0,"x":true,"y":1})",
         R"(field "x" must be a number)"},
        {R"({"cmd":"touch","phase":"began","finger":0,"x":1081,"y":1})",
         "x 1081 is off the screen (0 to 1080)"},
        {R"({"cmd":"touch","phase":"began","finger":0,"x":5,"y":-2})",
         "y -2 is off the screen (0 to 1920)"},
        {R"({"cmd":"touch","phase":"moved","finger":1,"x":5,"y":5})", "finger 1 is not down"},
        {R"({"cmd":"touch","phase":"ended","finger":2})", "finger 2 is not down"},
        {R"({"cmd":"touch","phase":"began","finger":3,"x":5,"y":5})", "finger 3 is already down"},
        {R"({"cmd":"touch","phase":"began","finger":0,"x":5,"y":5,"z":0})",
         R"(unknown field "z" for touch)"},
    };
    // Taken after the press of finger 3, so the rows are held against this count and not against
    // zero.
    const int pending = game->Touches().PendingChanges();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Compared as dumped text, which fixes the compact one-line form of an answer as well as
        // its content.
        EXPECT_EQ(control->Handle(c.line), Json({{"error", c.error}}).dump());
        EXPECT_EQ(control->Frame(), 0);
        EXPECT_EQ(game->Touches().PendingChanges(), pending);
        EXPECT_FALSE(control->QuitRequested());
    }
    // The game goes on.
    EXPECT_EQ(Send({{"cmd", "step"}, {"frames", 1}})["frame"], 1);
}

TEST_F(ControlInterfaceTest, StepsCountFramesAndScaledTime) {
    // At 60 frames a second, 2.5 seconds are 150 frames.
    const Json stepped = Send({{"cmd", "step"}, {"seconds", 2.5}});
    // The time must equal the one in the state answer exactly, since both report the same clock;
    // the next check allows a tolerance against 2.5, because summed frame times carry rounding.
    EXPECT_EQ(stepped, Json({{"ok", true}, {"frame", 150}, {"time", State()["time"]}}));
    EXPECT_NEAR(State()["time"].get<double>(), 2.5, 1e-4);
    // Zero is inside the allowed range: the command succeeds and the frame count stays where it
    // was.
    EXPECT_EQ(Send({{"cmd", "step"}, {"frames", 0}})["frame"], 150);

    // While the time scale is 0 frames pass and game time stands.
    Time::timeScale = 0.0f;
    // The count goes from 150 to 180 while the time stays at 2.5: frames are counted whether or
    // not game time moves.
    const Json stopped = Send({{"cmd", "step"}, {"frames", 30}});
    EXPECT_EQ(stopped["frame"], 180);
    EXPECT_NEAR(stopped["time"].get<double>(), 2.5, 1e-4);
    // Read while the scale is still 0. The scale is global, so it is put back to 1 straight after.
    EXPECT_EQ(State()["timeScale"], 0.0);
    Time::timeScale = 1.0f;
}

TEST_F(ControlInterfaceTest, TheStateAnswerHoldsEveryMember) {
    const Json state = State();
    std::vector<std::string> keys;
    for (const auto& [key, value] : state.items()) keys.push_back(key);
    // The members added since the first ones come after them, in this order.
    const std::vector<std::string> added{"camera", "safeArea"};
    ASSERT_GT(keys.size(), added.size());
    EXPECT_EQ(std::vector<std::string>(keys.end() - added.size(), keys.end()), added);
    keys.resize(keys.size() - added.size());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"frame",           "time",          "timeScale",
                                        "isOperatable",    "level",         "levelCount",
                                        "gameCleared",     "money",         "baseSpeed",
                                        "incomePerSecond", "tutorialState", "savedTutorialState",
                                        "stage",           "stages",        "counts",
                                        "prices",          "saving",        "ui",
                                        "fishermen",       "spots"}));
    EXPECT_EQ(state["saving"], true);
    EXPECT_EQ(state["money"], 1000);
    EXPECT_EQ(state["tutorialState"], static_cast<int>(TutorialState::Finish));
    EXPECT_EQ(state["levelCount"], 2);
    EXPECT_EQ(state["gameCleared"], false);
    EXPECT_EQ(state["stage"], 1);
    EXPECT_EQ(state["stages"].size(), 4u);
    EXPECT_EQ(state["stages"][0]["targets"][0],
              Json({{"fishType", 0}, {"current", 0}, {"max", 90}}));

    // The four upgrade buttons, each with its type; the rectangles are on the screen.
    std::vector<std::string> upgrades;
    for (const Json& widget : state["ui"]) {
        if (widget.contains("upgradeType")) upgrades.push_back(widget["upgradeType"]);
        EXPECT_TRUE(widget["kind"] == "button" || widget["kind"] == "text" ||
                    widget["kind"] == "image" || widget["kind"] == "panel");
    }
    EXPECT_EQ(upgrades,
              (std::vector<std::string>{"AddCharacter", "Merge", "Incomeup", "RodEnhance"}));

    // Spots in ID order; the first stage's locked spot shows its price.
    ASSERT_EQ(state["spots"].size(), 12u);
    EXPECT_EQ(Spot(state, 1)["kind"], "Rod");
    EXPECT_EQ(Spot(state, 2)["locked"], true);
    EXPECT_EQ(Spot(state, 2)["price"], 180);
    EXPECT_EQ(Spot(state, 3)["kind"], "Net");
    EXPECT_EQ(Spot(state, 11)["kind"], "BigRod");
    EXPECT_EQ(Spot(state, 1)["places"][0]["occupied"], false);
    EXPECT_EQ(Spot(state, 1)["closed"], false);
    EXPECT_EQ(Spot(state, 4)["closed"], true);
    EXPECT_EQ(state["camera"].size(), 2u);
}

// A record naming a level the game lacks plays one it has: the answer names that one, so
// that `level` and `levelCount` tell a bot where in the game it is.
TEST_F(ControlInterfaceTest, TheLevelIsTheOnePlayed) {
    SaveData save = SaveData::FromJson(FinishedTutorialRecord()).data;
    // The game has two levels, so 0 and 1 exist and 7 does not.
    save.level = 7;
    Start(save.ToJson());
    const Json state = State();
    // Which level is chosen instead is left open: the answer has to agree with the game's own
    // index and lie below levelCount.
    EXPECT_EQ(state["level"], Main().gameStat.currentLevelIndex);
    EXPECT_LT(state["level"], state["levelCount"]);
    // The stage must fit whichever level was chosen: 5 on level 1, otherwise 1.
    EXPECT_EQ(state["stage"], state["level"] == 1 ? 5 : 1);
}

TEST_F(ControlInterfaceTest, SaveWritesTheRecordAndQuitSavesToo) {
    prefs->SetString(Singleton::SaveDataPath, "");
    EXPECT_EQ(Send({{"cmd", "save"}}), Json({{"ok", true}}));
    // The stored text is searched as it stands, so this relies on the record being written without
    // a space after the colon.
    EXPECT_NE(prefs->GetString(Singleton::SaveDataPath).find("\"money\":1000"), std::string::npos);

    // Blanked again, or the record left by the save command would pass for the one quit has to
    // write.
    prefs->SetString(Singleton::SaveDataPath, "");
    EXPECT_EQ(Send({{"cmd", "quit"}}), Json({{"ok", true}}));
    // Quit raises a flag for the caller to read; it is the loop that stops reading because of it.
    EXPECT_TRUE(control->QuitRequested());
    EXPECT_FALSE(prefs->GetString(Singleton::SaveDataPath).empty());
}

TEST_F(ControlInterfaceTest, TheLoopAnswersEachLineAndStopsAtQuit) {
    // The first line ends in a carriage return and a newline, which must parse like the others.
    // The bad line must not end the loop, and the step after quit must get no answer, so four
    // lines give three answers.
    std::istringstream in(
        "{\"cmd\":\"step\",\"frames\":3}\r\n"
        "oops\n"
        "{\"cmd\":\"quit\"}\n"
        "{\"cmd\":\"step\",\"frames\":3}\n");
    std::ostringstream out;
    EXPECT_EQ(ControlLoop::Run(*game, in, out), 0);
    // The time is three times the float nearest to 1/60, 0.01666666753590107, printed as a double;
    // that is why it is not a plain 0.05.
    EXPECT_EQ(out.str(),
              "{\"ok\":true,\"frame\":3,\"time\":0.05000000260770321}\n"
              "{\"error\":\"the line is not JSON\"}\n"
              "{\"ok\":true}\n");
}

// Nesting is bounded before the parse: a deep value would overflow the stack in the
// parser's copies of it. The command object is the first of the 64 levels allowed.
TEST_F(ControlInterfaceTest, NestingDeeperThanTheBoundIsOneError) {
    const auto nested = [](int levels, bool xFirst) {
        const std::string value = std::string(levels - 1, '[') + std::string(levels - 1, ']');
        return xFirst ? "{\"x\":" + value + ",\"cmd\":\"step\"}"
                      : "{\"cmd\":\"step\",\"x\":" + value + "}";
    };
    const std::string tooDeep = Json({{"error", "the line nests deeper than 64 levels"}}).dump();
    for (bool xFirst : {false, true}) {
        SCOPED_TRACE(xFirst ? "the deep value first" : "the deep value last");
        EXPECT_EQ(control->Handle(nested(64, xFirst)),
                  Json({{"error", "unknown field \"x\" for step"}}).dump());
        EXPECT_EQ(control->Handle(nested(65, xFirst)), tooDeep);
        EXPECT_EQ(control->Handle(nested(100000, xFirst)), tooDeep);
    }
    // Brackets inside a string are text, not nesting.
    EXPECT_EQ(control->Handle("{\"cmd\":\"" + std::string(100, '[') + "\"}"),
              Json({{"error", "unknown command \"" + std::string(64, '[') + "\"..."}}).dump());
    EXPECT_EQ(control->Frame(), 0);
}

// An error repeats at most 64 bytes of a name it refuses, cut between characters, so the
// answer is short and still JSON (and UTF-8) whatever came in.
TEST_F(ControlInterfaceTest, AnErrorQuotesAtMost64BytesOfWhatItRefuses) {
    std::string euros;  // "€" is three bytes: 64 bytes would end inside the 22nd
    for (int i = 0; i < 50; ++i) euros += "\xE2\x82\xAC";
    const std::string huge(1000000, 'n');
    struct Case {
        std::string line;
        std::string error;
    };
    const std::vector<Case> cases{
        {"{\"cmd\":\"" + huge + "\"}", "unknown command \"" + huge.substr(0, 64) + "\"..."},
        {"{\"cmd\":\"" + std::string(64, 'n') + "\"}",
         "unknown command \"" + std::string(64, 'n') + "\""},
        {"{\"cmd\":\"" + euros + "\"}", "unknown command \"" + euros.substr(0, 63) + "\"..."},
        {"{\"cmd\":\"step\",\"" + huge + "\":1}",
         "unknown field \"" + huge.substr(0, 64) + "\"... for step"},
        {"{\"cmd\":\"state\",\"" + euros + "\":1}",
         "unknown field \"" + euros.substr(0, 63) + "\"... for state"},
        {"{\"cmd\":\"touch\",\"phase\":\"" + huge + "\",\"finger\":0,\"x\":1,\"y\":1}",
         "unknown phase \"" + huge.substr(0, 64) + "\"... (began, moved, ended, canceled)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error.substr(0, 40));
        const std::string answer = control->Handle(c.line);
        ASSERT_TRUE(Json::accept(answer)) << answer.substr(0, 200);
        EXPECT_EQ(Json::parse(answer), Json({{"error", c.error}}));
        EXPECT_LT(answer.size(), 200u);
    }
}

// A line is bounded at 1 MiB (its line break aside): exactly that much is a command, one
// byte more is one error, and a line far longer costs that error and nothing else.
TEST_F(ControlInterfaceTest, ALineLongerThanOneMebibyteIsOneErrorAndTheRestIsSkipped) {
    const std::size_t most = ControlInterface::MaxLineBytes;
    ASSERT_EQ(most, 1048576u);
    const auto padded = [](std::size_t size) {  // a step of one frame, `size` bytes long
        const std::string command = "{\"cmd\":\"step\",\"frames\":1";
        return command + std::string(size - command.size() - 1, ' ') + "}";
    };
    std::string invalid = "\xFF\xFE";  // never parsed, quoted all the same
    invalid += std::string(most, '[');
    std::istringstream in(padded(most) + "\n" +                  // frame 1
                          padded(most) + "\r\n" +                // frame 2
                          padded(most + 1) + "\n" +              // refused
                          std::string(10 * most, '[') + "\n" +   // refused, skipped
                          invalid + "\r\n" +                     // refused
                          "{\"cmd\":\"step\",\"frames\":1}\n" +  // frame 3
                          padded(most + 1));                     // refused, at the end of input
    std::ostringstream out;
    EXPECT_EQ(ControlLoop::Run(*game, in, out), 0);
    std::vector<Json> answers;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        ASSERT_TRUE(Json::accept(line)) << line.substr(0, 200);
        EXPECT_LT(line.size(), 200u);
        answers.push_back(Json::parse(line));
    }
    ASSERT_EQ(answers.size(), 7u) << out.str().substr(0, 2000);
    const std::string tooLong = "the line is longer than 1048576 bytes; it begins ";
    EXPECT_EQ(answers[0]["frame"], 1);
    EXPECT_EQ(answers[1]["frame"], 2);
    EXPECT_EQ(answers[2]["error"], tooLong + "\"" + padded(most).substr(0, 64) + "\"...");
    EXPECT_EQ(answers[3]["error"], tooLong + "\"" + std::string(64, '[') + "\"...");
    EXPECT_EQ(answers[4]["error"],
              tooLong + "\"\xEF\xBF\xBD\xEF\xBF\xBD" + std::string(62, '[') + "\"...");
    EXPECT_EQ(answers[5]["frame"], 3);
    EXPECT_EQ(answers[6]["error"], answers[2]["error"]);
}

TEST_F(ControlInterfaceTest, TheEndOfInputSaves) {
    prefs->SetString(Singleton::SaveDataPath, "");
    // There is no quit here, so the loop ends because the stream does, and that path has to save
    // as well.
    std::istringstream in("{\"cmd\":\"step\",\"frames\":1}\n");
    std::ostringstream out;
    EXPECT_EQ(ControlLoop::Run(*game, in, out), 0);
    EXPECT_FALSE(prefs->GetString(Singleton::SaveDataPath).empty());
}

TEST_F(ControlInterfaceTest, TheScreenSizeBoundsTouchesAndMovesTheHud) {
    Start(FinishedTutorialRecord(), SteppedGame::Options{1, 720, 1280});
    EXPECT_EQ(control->Handle(R"({"cmd":"touch","phase":"began","finger":0,"x":800,"y":5})"),
              Json({{"error", "x 800 is off the screen (0 to 720)"}}).dump());
    const Json state = State();
    for (const Json& widget : state["ui"])
        if (widget["path"] == "Hud") {
            EXPECT_EQ(widget["rect"], Json::parse("[0.0,0.0,720.0,1280.0]"));
        }
}

// The answer carries paths and rectangles down the tree instead of walking up for each
// widget: every widget's path must name its object, and its rectangle be the one the
// element itself reports, nested and moved elements included.
TEST_F(ControlInterfaceTest, EachWidgetsPathAndRectAreItsObjects) {
    Step(3);  // laid out, the HUD shown
    const Json state = State();
    const Scene& scene = *game->GetEngine().scene();
    int nested = 0;
    for (const Json& widget : state["ui"]) {
        const std::string path = widget["path"];
        SCOPED_TRACE(path);
        // The first slash parts the root's name from the way down: "Hud/Upgrades/AddButton" gives
        // "Hud" and "Upgrades/AddButton". Without a slash, find gives npos and substr returns the
        // whole path.
        const std::size_t slash = path.find('/');
        const std::string root = path.substr(0, slash);
        const Transform* found = nullptr;
        // Roots are objects without a parent. Checking this keeps a nested object that happens to
        // share the name from being taken for the root.
        for (auto& object : scene.Objects())
            if (!object->transform().parent() && object->name == root)
                found = slash == std::string::npos
                            ? &object->transform()
                            : object->transform().Find(path.substr(slash + 1));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(widget["name"], found->sceneObject()->name);
        const auto* rect = found->sceneObject()->GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr);
        const Rect r = rect->ScreenRect();
        // Compared without a tolerance: the rectangle carried down the tree must come out as the
        // very floats ScreenRect gives.
        EXPECT_EQ(widget["rect"], Json::array({r.x, r.y, r.width, r.height}));
        // Two slashes mean a root, a child and at least a grandchild, as in
        // "Hud/Upgrades/AddButton".
        if (std::count(path.begin(), path.end(), '/') >= 2) ++nested;
    }
    EXPECT_GT(nested, 0);  // the walk went deeper than the canvases' children
}

}  // namespace
