// The real game, run as a program: headless runs on the shipped content, the content
// check, and what the program says about bad input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/platform/TempDirectory.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Runs the real binary through the shell and judges it from outside, by exit status, printed text
// and the files it leaves in its data directory. RunGame() quotes the arguments, sends both output
// streams to a scratch file and returns them here with the status. StoredSave() then digs the
// progress out of prefs.json, and EditJson() changes a file between runs or before one. The tests
// share no state: those that need a data directory or a content copy make their own. A status of
// -1 means no normal exit was seen.
struct Outcome {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// A file that cannot be opened gives an empty string, which json::parse() in the callers turns
// into an exception.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote in the argument closes the string,
    // adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

Outcome RunGame(const std::vector<std::string>& args) {
    TempDirectory scratch;
    std::string command = Quote(ANGLERS_APP_BINARY);
    for (const auto& arg : args) command += " " + Quote(arg);
    const fs::path log = scratch.path / "out.txt";
    // The order matters: 2>&1 copies wherever stdout points at that moment, so the file must come
    // first.
    command += " >" + Quote(log.string()) + " 2>&1";
    Outcome outcome;
    const int raw = std::system(command.c_str());
    // When std::system() itself fails it returns -1, which WIFEXITED also rejects.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.output = ReadFile(log);
    return outcome;
}

// Parses twice, because the save is a string of JSON inside the JSON of prefs.json. A missing
// GameSave throws and fails the test.
json StoredSave(const fs::path& dataDir) {
    const json prefs = json::parse(ReadFile(dataDir / "prefs.json"));
    return json::parse(prefs.at("GameSave").get<std::string>());
}

void CopyContent(const fs::path& to) {
    fs::copy(ANGLERS_CONTENT_DIR, to, fs::copy_options::recursive);
}

void EditJson(const fs::path& file, const std::function<void(json&)>& edit) {
    json doc = json::parse(ReadFile(file));
    edit(doc);
    // The old text is already read and parsed before this truncates the file. The temporary stream
    // closes at the end of the statement, so a following run sees the whole file.
    std::ofstream(file) << doc.dump(2);
}

}  // namespace

TEST(HeadlessRun, AFirstRunLeavesTheFirstRunRecord) {
    TempDirectory data;
    const Outcome run = RunGame({"--headless", "--seconds", "3", "--data-dir", data.path.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    const json save = StoredSave(data.path);
    EXPECT_EQ(save.at("isInitial"), false);
    EXPECT_EQ(save.at("money"), 250);
    const json& seen = save.at("GetFishStatus").at("elements");
    ASSERT_EQ(seen.size(), 7u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].at("key"), i);
        EXPECT_EQ(seen[i].at("value"), false);
    }
    const auto stages = save.at("stageLevelDatas").size();
    EXPECT_GE(stages, 4u);
    EXPECT_EQ(save.at("stageGetFishInfos").at("elements").size(), stages);
    EXPECT_GE(save.at("fishingSpotLockData").at("elements").size(), 1u);
    EXPECT_GE(save.at("netFishingSpotDatas").size(), 1u);
    // Members in the order of the record.
    std::vector<std::string> names;
    // Iteration follows the file's order only because json is ordered_json here; the default
    // nlohmann type would sort the keys.
    for (auto it = save.begin(); it != save.end(); ++it) names.push_back(it.key());
    EXPECT_EQ(names,
              (std::vector<std::string>{
                  "isInitial", "level", "incomeLevel", "humanLevel", "rodLevel", "money",
                  "tutorialState", "GetFishStatus", "existCharacterInfos", "stageGetFishInfos",
                  "stageLevelDatas", "fishingSpotLockData", "netFishingSpotDatas"}));
}

TEST(HeadlessRun, ASecondRunRestoresInsteadOfStartingOver) {
    TempDirectory data;
    const std::vector<std::string> args{"--headless", "--seconds", "1", "--data-dir",
                                        data.path.string()};
    ASSERT_EQ(RunGame(args).status, 0);
    EditJson(data.path / "prefs.json", [](json& prefs) {
        json save = json::parse(prefs["GameSave"].get<std::string>());
        // Differs from the 250 of a first run, so starting over would show.
        save["money"] = 777;
        prefs["GameSave"] = save.dump();
    });
    const Outcome second = RunGame(args);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(StoredSave(data.path).at("money"), 777);
}

TEST(HeadlessRun, TheSameSeedGivesTheSameSave) {
    TempDirectory a, b;
    // Separate directories, so the second run cannot restore what the first one saved.
    for (const auto* dir : {&a, &b})
        ASSERT_EQ(RunGame({"--headless", "--seconds", "2", "--seed", "99", "--data-dir",
                           dir->path.string()})
                      .status,
                  0);
    EXPECT_EQ(ReadFile(a.path / "prefs.json"), ReadFile(b.path / "prefs.json"));
}

TEST(HeadlessRun, DamagedProgressIsKeptAsideAndTheGameStartsAnyway) {
    TempDirectory data;
    // The outer JSON is valid; only the save inside it breaks off, in the middle of a key.
    std::ofstream(data.path / "prefs.json") << R"({"GameSave":"{\"isInitial\":false,\"mon"})";
    const Outcome run = RunGame({"--headless", "--seconds", "1", "--data-dir", data.path.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(StoredSave(data.path).at("money"), 250);
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(data.path))
        if (entry.path().filename().string().starts_with("GameSave.corrupt-")) keptAside = true;
    EXPECT_TRUE(keptAside);
}

TEST(ContentCheck, TheShippedContentIsClean) {
    const Outcome run = RunGame({"--check-content"});
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(ContentCheck, ABrokenCopyIsNamedByFileAndPointer) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        const char* place;
    };
    // Each place is the file name, a colon and the JSON pointer of the edited value, so the first
    // array element ends in /0.
    const Case cases[] = {
        {"a field of the wrong type", [](json& d) { d["rodThrowPeriod"] = "fast"; },
         "ResourcesData.json:/rodThrowPeriod"},
        {"a dangling reference",
         [](json& d) {
             d["mergeableTypes"][0] = json{{"asset", "nowhere/missing"}};
         },
         "ResourcesData.json:/mergeableTypes/0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case: the edits don't add up, and the shipped content stays
        // untouched.
        TempDirectory copy;
        CopyContent(copy.path / "content");
        EditJson(copy.path / "content" / "ResourcesData.json", c.edit);
        const Outcome run =
            RunGame({"--check-content", "--content", (copy.path / "content").string()});
        // Bad content ends with 2, distinct from the 64 of a usage error.
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.place), std::string::npos) << run.output;
    }
}

TEST(CommandLineUse, AWrongOptionIsAUsageErrorWithAMessage) {
    const Outcome run = RunGame({"--fast-forward"});
    EXPECT_EQ(run.status, 64);
    EXPECT_NE(run.output.find("unknown option \"--fast-forward\""), std::string::npos);
    EXPECT_NE(run.output.find("usage: anglers"), std::string::npos);

    // Three numbers where four are wanted: a known option with a bad value is a usage error too.
    const Outcome area = RunGame({"--headless", "--control", "--safe-area", "1,2,3"});
    EXPECT_EQ(area.status, 64);
    EXPECT_NE(area.output.find("--safe-area wants X,Y,W,H"), std::string::npos) << area.output;
}
